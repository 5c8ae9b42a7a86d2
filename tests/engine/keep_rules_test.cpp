/*
 * Feeds header and body lines one at a time to a KeepRules object and compares what it lets
 * through, what it counts and where it takes itself to be in the mail. The rules read the global
 * FilterSettings and keep the output lines and position flags in RunContext, so a case resets
 * those globals, then changes settings, then sends its lines. Tables cover single switches and
 * short line sequences. Later tests change settings in mid-run, read the position flags directly,
 * and compare lines lowered in part with the same lines lowered whole.
 */
#include "engine/keep_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/filter_settings.h"
#include "engine/lower_line.h"
#include "engine/run_context.h"
#include "tests/testutil/state_fixture.h"

namespace ostrel::engine {
namespace {

using Lines = std::vector<std::string>;
using R = FilterSettingsRecord;

// Reset() sets this because a fresh record has an empty separator, which matches every line unless
// MBOXFROM or ONEMAIL is on, and then no body would ever be protected.
constexpr const char* kSeparator = "----------";

class ClassifyLineTest : public testutil::StateFixture {
 protected:
  void SetUp() override { Reset(); }

  // Loops call this between cases of one test. It restores the globals only: `rules` and `counted`
  // live on, so a test that checks `counted` per case must clear it as well.
  static void Reset() {
    testutil::ResetProgramState();
    FilterSettings.HonbunSep = kSeparator;
  }

  // Hands the lines to ClassifyLine as the file pass would; returns the lines kept.
  Lines Kept(const Lines& lines) {
    for (const std::string& line : lines) {
      // The result tells whether the line counts, not whether it is kept: a dropped "X-Foo: a"
      // gives true, and the dropped fold after it gives false.
      counted.push_back(rules.ClassifyLine(line, LowerLine(line)));
    }
    // Holds everything kept since the last Reset(), not just the lines of this call, so after
    // several calls the last result covers them all.
    return RunContext.OutputLines.Lines();
  }

  // One object serves all cases of a test, across resets and changed settings. Whatever it derives
  // from the settings must therefore follow them, or a later case in the loop fails.
  KeepRules rules;
  std::vector<bool> counted;
};

// Each header switch against a line of its header, written as mailers write the name.
struct SwitchCase {
  const char* line;
  // A pointer to the switch inside the record, so that one loop can set any of them through
  // FilterSettings.*keep.
  bool R::*keep;
};

// Content-Type appears once per charset choice, because the text on the line picks the switch:
// iso-2022-jp goes to CONTENTTYPE, us-ascii to ContentType_UsAscii, and another charset or none,
// as in multipart/mixed, to CONTENTTYPE_not2022.
constexpr SwitchCase kSwitchCases[] = {
    // Kept only when asked for, or dropped as an X- header.
    {"X-MLServer: fml", &R::XMLSERVER},
    {"X-Authentication-Warning: host", &R::XAUTHEN},
    {"X-MY-Real-Login-Name: me", &R::XMYLOGIN},
    {"X-Mail-Count: 12", &R::XMAILCOUNT},
    {"X-Mailer: Foo", &R::XMAILER},
    {"X-ML-Info: list", &R::XMLINFO},
    {"X-ML-Count: 12", &R::XMLCOUNT},
    {"X-ML-Name: list", &R::XMLNAME},
    {"X-MSMail-Priority: Normal", &R::XMSMAIL},
    {"X-Priority: 3", &R::XPriority},
    {"X-Sender: me", &R::XSENDER},
    {"X-Sequence: 12", &R::XSEQUENCE},
    {"X-STATUS: read", &R::XSTATUS},
    {"X-UIDL: 123", &R::XUIDL},
    {"X-Newsreader: Foo", &R::XNEWSREADER},
    // Dropped when the switch is off, kept by the final rule when it is on.
    {"Bcc: a", &R::BCC},
    {"Approved-By: a", &R::APPROVEDBY},
    {"Date: Mon, 1 Jan 2001", &R::DATE},
    {"Encoding: 7bit", &R::ENCODING},
    {"From: a", &R::FROM},
    {"Organization: a", &R::ORGANIZATION},
    {"Posted: a", &R::POSTED},
    {"Lines: 12", &R::LINES},
    {"Precedence: bulk", &R::PRECEDENCE},
    {"Return-Path: <a>", &R::RETURNPATH},
    {"Subject: Hello", &R::SUBJECT},
    {"Status: RO", &R::Status},
    {"Sender: a", &R::HSENDER},
    {"To: a", &R::HTO},
    {"Reply-To: a", &R::REPLYTO},
    {"Errors-To: a", &R::ERRORSTO},
    {"Cc: a", &R::CC},
    {"Message-Id: <a>", &R::MESSAGEID},
    {"Content-Type: text/plain; charset=ISO-2022-JP", &R::CONTENTTYPE},
    {"Content-Type: text/plain; charset=us-ascii", &R::ContentType_UsAscii},
    {"Content-Type: text/plain; charset=shift_jis", &R::CONTENTTYPE_not2022},
    {"Content-Type: multipart/mixed", &R::CONTENTTYPE_not2022},
    {"Content-Transfer-Encoding: 7bit", &R::CONTENTTRANS},
    {"Content-Description: a", &R::ContentDescription},
    {"Mime-Version: 1.0", &R::MIMEVERSION},
    {"References: <a>", &R::REFERENCES},
    {"Received: from a", &R::RECEIVED},
    {"In-Reply-To: <a>", &R::INREPLYTO},
    {"Resent-Date: a", &R::RESENTDATE},
    {"Resent-To: a", &R::RESENTTO},
    {"Resent-From: a", &R::RESENTFROM},
    {"Resent-Message-Id: a", &R::RESENTMESSAGEID},
    {"$AdditionalHeaders: a", &R::additionalheaders},
    {"SMTPOriginator: a", &R::smtporiginator},
    {"PostedDate: a", &R::posteddate},
    {"SendTo: a", &R::Nsendto},
    {"ReplyTo: a", &R::Nreplyto},
    {"$MessageStorage: a", &R::messagestorage},
    {"RouteServers: a", &R::routeservers},
    {"RouteTimes: a", &R::routetimes},
    {"$Orig: a", &R::orig},
    {"$UpdatedBy: a", &R::updatedby},
    {"DeliveredDate: a", &R::delivereddate},
    {"Categories: a", &R::categories},
    {"$Revisions: a", &R::revisions},
    {"BlindCopyTo: a", &R::blindcopyto},
    {"Path: a", &R::PATH},
    {"Xref: a", &R::XREF},
    {"NNTP-Posting-Host: a", &R::NNTP},
    {"Distribution: a", &R::DISTRIBUTION},
    {"Followup-To: a", &R::FOLLOWUPTO},
    {"Newsgroups: a", &R::NEWSGROUPS},
};

TEST_F(ClassifyLineTest, EachSwitchGovernsItsHeaderWithItsContinuation) {
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE(c.line);
    // Both values are set outright because defaults differ: DATE starts on and RECEIVED starts
    // off. The remaining switches stay at their defaults, so the one under test alone decides the
    // outcome.
    for (const bool on : {false, true}) {
      Reset();
      counted.clear();
      FilterSettings.*c.keep = on;
      const Lines kept = Kept({c.line, " folded", "\tfolded"});
      const Lines expected = on ? Lines{c.line, " folded", "\tfolded"} : Lines{};
      EXPECT_EQ(kept, expected) << "switch " << on;
      // A dropped continuation does not count; every other line does.
      EXPECT_EQ(counted, (std::vector<bool>{true, on, on}));
    }
  }
}

// Sequences of lines at the start of a file, in a header block, with the settings changed by
// `set`; `kept` is what reaches the output.
struct Scenario {
  const char* why;
  // Runs after Reset() and so states only what differs from the defaults. It is a plain function
  // pointer: the lambdas can't capture anything and reach the settings through the global.
  void (*set)();
  Lines in;
  Lines kept;
};

// Many cases end in an "X-Foo: a" line as a probe. The header rules drop it, while a body under
// the default HonbunFLAG lets it through, so its presence in `kept` shows which position the lines
// before it led to.
const Scenario kScenarios[] = {
    {"header names match in any case",
     [] { FilterSettings.SUBJECT = false; },
     {"SUBJECT: a", "subject: b", "SuBjEcT: c"},
     {}},
    {"the keep list's X-MLServer has no hyphen after ML",
     [] { FilterSettings.XMLSERVER = true; },
     {"X-ML-Server: fml", "  folded", "X-MLServer: fml", "  folded"},
     {"X-MLServer: fml", "  folded"}},
    {"a further name keeps its header once, with its continuation",
     [] { FilterSettings.sonota1 = "X-Face"; },
     {"X-Face: abc", " def", "X-Facet: x"},
     {"X-Face: abc", " def"}},
    {"the keep test of a further name counts case",
     [] { FilterSettings.sonota1 = "x-face"; },
     {"X-Face: abc", " def"},
     {}},
    {"every further name is tried",
     [] { FilterSettings.sonota5 = "X-Spam-Level"; },
     {"X-Spam-Level: c", "X-Spam-Status: d"},
     {"X-Spam-Level: c"}},
    {"a further name that is not an X- header is kept once",
     [] { FilterSettings.sonota3 = "Keywords"; },
     {"Keywords: a"},
     {"Keywords: a"}},
    {"unlisted headers pass, unlisted X- headers do not",
     [] {},
     {"Delivered-To: a", "List-Id: b", "X-Spam-Level: c", "x-any:"},
     {"Delivered-To: a", "List-Id: b"}},
    {"X- without a colon is not a header to drop", [] {}, {"X-", "x-y"}, {"X-", "x-y"}},
    {"a charset on the continuation line does not count",
     [] {
       // With CONTENTTYPE on, a charset found on the folded line would keep the header. The first
       // line names none, so CONTENTTYPE_not2022 decides, and being off it drops both lines.
       FilterSettings.CONTENTTYPE = true;
       FilterSettings.CONTENTTYPE_not2022 = false;
     },
     {"Content-Type: text/plain;", "\tcharset=iso-2022-jp"},
     {}},
    {"a charset on the continuation line does not count, kept",
     [] { FilterSettings.CONTENTTYPE_not2022 = true; },
     {"Content-Type: text/plain;", "\tcharset=iso-2022-jp"},
     {"Content-Type: text/plain;", "\tcharset=iso-2022-jp"}},
    {"a kept ISO-2022-JP line that also names us-ascii falls to the us-ascii entry",
     [] { FilterSettings.CONTENTTYPE = true; },
     {"Content-Type: text/plain; charset=iso-2022-jp; x=us-ascii"},
     {}},
    {"the charset search looks at the line as lowered",
     [] { FilterSettings.CONTENTTYPE = true; },
     {"CONTENT-TYPE: TEXT/PLAIN; CHARSET=US-ASCII"},
     {}},
    {"the groupware names carry no colon",
     [] {},
     {"SendToAll: a", "RouteTimesX: b", "$Original: c", "Subject: kept"},
     {"Subject: kept"}},
    {"a dropped header's continuations go however many there are",
     [] {},
     {"X-Foo: a", " b", "\tc", " d", "Subject: s", " t"},
     {"Subject: s", " t"}},
    {"the body starts at the first line without a colon; then nothing is dropped",
     [] {},
     {"Subject: s", "X-Foo: a", "", "x-ray: 5", "From: me", " indented", "Status: 5.2.2"},
     {"Subject: s", "", "x-ray: 5", "From: me", " indented", "Status: 5.2.2"}},
    {"a body line without the bypass meets the rules",
     [] {
       // HonbunFLAG is what lets body lines bypass the rules. Without it "x-ray: 5" goes as an
       // unlisted X- header and "From: me" through its switch, while "plain" matches no name and
       // stays.
       FilterSettings.HonbunFLAG = false;
       FilterSettings.FROM = false;
     },
     {"Subject: s", "", "x-ray: 5", "From: me", "plain"},
     {"Subject: s", "", "plain"}},
    {"the separator ends a body; the next header block is filtered again",
     [] {},
     {"Subject: a", "X-Foo: a", "", "X-Body: 1", kSeparator, "X-Foo: b", "Subject: b", "",
      "X-Body: 2"},
     {"Subject: a", "", "X-Body: 1", kSeparator, "Subject: b", "", "X-Body: 2"}},
    {"the separator is a prefix of the line and counts case",
     [] { FilterSettings.HonbunSep = "--Mail--"; },
     {"", "X-Body: 1", "--mail--", "X-Body: 2", "--Mail-- 2", "X-Foo: a"},
     {"", "X-Body: 1", "--mail--", "X-Body: 2", "--Mail-- 2"}},
    {"an empty separator matches every line: no body is protected",
     [] { FilterSettings.HonbunSep.clear(); },
     {"Subject: a", "", "x-ray: 5", "text"},
     {"Subject: a", "", "text"}},
    {"a colon-less continuation of an unknown header starts the body",
     [] { FilterSettings.MESSAGEID = true; },
     {"Message-ID:", " <id@host>", "X-Foo: a", kSeparator, "X-Foo: b"},
     {"Message-ID:", " <id@host>", "X-Foo: a", kSeparator}},
    {"a colon-less continuation of a known header does not",
     [] { FilterSettings.RECEIVED = true; },
     {"Received: from a", "\tby b", "X-Foo: a"},
     {"Received: from a", "\tby b"}},
    {"a known header ends at the next line that is not a continuation",
     [] { FilterSettings.RECEIVED = true; },
     {"Received: from a", "\tby b", "plain", "X-Foo: a"},
     {"Received: from a", "\tby b", "plain", "X-Foo: a"}},
    {"in-reply-to is known without its colon",
     [] {},
     {"In-Reply-Tox", "X-Foo: a"},
     {"In-Reply-Tox"}},
    {"lines shorter than a name match nothing",
     [] {
       // "To" has no colon and so starts a body. With the bypass left on, the lines after it would
       // pass unexamined and prove nothing. HTO and CC are off so that a false match would show as
       // a missing line.
       FilterSettings.HonbunFLAG = false;
       FilterSettings.HTO = false;
       FilterSettings.CC = false;
     },
     {"To", "c", "cc", "X"},
     {"To", "c", "cc", "X"}},
    {"names match in lines shorter and longer than a word, up to their last byte",
     [] {
       // "Return-Patch:" shares ten bytes with "return-path:" and differs at the eleventh, so a
       // comparison that stopped after eight bytes would drop it by mistake.
       FilterSettings.HonbunFLAG = false;
       FilterSettings.HTO = false;
       FilterSettings.RETURNPATH = false;
     },
     {"To:", "TO:x", "To: someone@example.jp", "Return-Path: <a>", "Return-Patch: <a>",
      "Return-Pat"},
     {"Return-Patch: <a>", "Return-Pat"}},
    {"an empty further name makes a line beginning with a colon a known header",
     [] {},
     {":odd", " more", "X-Foo: a"},
     {":odd", " more"}},
    {"without empty further names such a line is unknown",
     [] {
       // All five names must be filled, since a single empty one makes ":odd" a known header
       // again. Here it is unknown, so the colon-less " more" starts the body and X-Foo stays; in
       // the case before, X-Foo is dropped.
       FilterSettings.sonota1 = "A";
       FilterSettings.sonota2 = "B";
       FilterSettings.sonota3 = "C";
       FilterSettings.sonota4 = "D";
       FilterSettings.sonota5 = "E";
     },
     {":odd", " more", "X-Foo: a"},
     {":odd", " more", "X-Foo: a"}},
    {"a further name makes its header known: its colon-less continuation starts no body",
     [] {
       // The four fillers keep empty names out of play. That " b" starts no body shows only in the
       // next line: X-Foo is still dropped, unlike after the unknown Message-ID header above.
       FilterSettings.sonota1 = "keywords";
       FilterSettings.sonota2 = "A";
       FilterSettings.sonota3 = "B";
       FilterSettings.sonota4 = "C";
       FilterSettings.sonota5 = "D";
     },
     {"keywords: a", " b", "X-Foo: a"},
     {"keywords: a", " b"}},
    // Mail of today's mailboxes.
    {"a header ends only at an empty line: a folded DKIM-Signature keeps filtering on",
     [] { FilterSettings.BODYATEMPTY = true; },
     {"DKIM-Signature: v=1; a=rsa-sha256;", "\tbh=abc", "X-Foo: a", "Received: x", " y", "",
      "X-Body: 1", "Received: z"},
     {"DKIM-Signature: v=1; a=rsa-sha256;", "\tbh=abc", "", "X-Body: 1", "Received: z"}},
    {"a header ends only at an empty line: even a colon-less plain line is a header line",
     [] { FilterSettings.BODYATEMPTY = true; },
     {"Subject: s", "plain", "X-Foo: a", "", "X-Body: 1", kSeparator, "X-Foo: b", "", "X-Body: 2"},
     {"Subject: s", "plain", "", "X-Body: 1", kSeparator, "", "X-Body: 2"}},
    {"mbox: a From line first or after an empty line ends the body and stays",
     [] {
       // With the separator cleared, From lines are the only dividers. "From inside a body"
       // follows "X-Body: 1" and divides nothing; "From b@c" follows an empty line, so a header
       // block begins and "X-Foo: b" is dropped.
       FilterSettings.HonbunSep.clear();
       FilterSettings.MBOXFROM = true;
       FilterSettings.BODYATEMPTY = true;
     },
     {"From a@b Sat Jan  1 00:00:00 2000", "X-Foo: a", "Subject: 1", "", "X-Body: 1",
      "From inside a body", ">From quoted", "", "From b@c Sun Jan  2 00:00:00 2000", "X-Foo: b", "",
      "X-Body: 2"},
     {"From a@b Sat Jan  1 00:00:00 2000", "Subject: 1", "", "X-Body: 1", "From inside a body",
      ">From quoted", "", "From b@c Sun Jan  2 00:00:00 2000", "", "X-Body: 2"}},
    {"mbox: a From line that follows a non-empty line ends nothing",
     [] {
       FilterSettings.HonbunSep.clear();
       FilterSettings.MBOXFROM = true;
     },
     {"From a", "", "body", "From b", "X-Body: 1"},
     {"From a", "", "body", "From b", "X-Body: 1"}},
    {"mbox: an empty separator matches no line, a set one still divides",
     [] {
       FilterSettings.MBOXFROM = true;
       FilterSettings.HonbunSep = "--";
     },
     {"From x", "", "X-Body: 1", "--", "X-Foo: a"},
     {"From x", "", "X-Body: 1", "--"}},
    {"without MBOXFROM a From line is an ordinary body line",
     [] { FilterSettings.HonbunSep.clear(); },
     {"Subject: s", "", "From x", "X-Foo: a"},
     {"Subject: s", "", "From x"}},
    {"DROPOTHERS: only what a switch or a further name keeps stays, folds with their header",
     [] {
       // List-Id and Delivered-To, which pass by default as unlisted headers, are dropped here,
       // and a List-Id line in the body still stays. Of the two Content-Type lines only the
       // iso-2022-jp one is covered by CONTENTTYPE; the utf-8 one goes together with its fold.
       FilterSettings.DROPOTHERS = true;
       FilterSettings.BODYATEMPTY = true;
       FilterSettings.RECEIVED = true;
       FilterSettings.CONTENTTYPE = true;
       FilterSettings.sonota1 = "X-Face";
     },
     {"ARC-Seal: i=1;", "\tb=abc", "Received: a", "\tby b", "List-Id: <l>", "X-Face: f", " g",
      "Content-Type: text/plain; charset=iso-2022-jp", "Content-Type: text/plain; charset=utf-8",
      "\tformat=flowed", "Thread-Index: x", "", "List-Id: in the body", kSeparator,
      "Delivered-To: u", "Subject: 2", "", "body"},
     {"Received: a", "\tby b", "X-Face: f", " g", "Content-Type: text/plain; charset=iso-2022-jp",
      "", "List-Id: in the body", kSeparator, "Subject: 2", "", "body"}},
    {"DROPOTHERS with the header ended by the first line without a colon",
     [] { FilterSettings.DROPOTHERS = true; },
     {"List-Id: <l>", "Subject: s", "", "List-Id: body", kSeparator, "Sender: x"},
     {"Subject: s", "", "List-Id: body", kSeparator}},
    {"DROPOTHERS has no effect where every line is a separator",
     [] {
       // Neither MBOXFROM nor ONEMAIL is on, so the cleared separator matches every line and no
       // body is ever told apart from a header. List-Id therefore passes as it would without
       // DROPOTHERS.
       FilterSettings.DROPOTHERS = true;
       FilterSettings.BODYATEMPTY = true;
       FilterSettings.HonbunSep.clear();
     },
     {"List-Id: <l>", "", "plain body text"},
     {"List-Id: <l>", "", "plain body text"}},
    {"ONEMAIL: no line is a separator, the body runs to the end",
     [] {
       // The cleared text would match every line without ONEMAIL. With it the hyphen line is
       // ordinary body text, and neither it nor the second empty line brings the header rules back
       // for "Received: r" or "X-Body: 2".
       FilterSettings.ONEMAIL = true;
       FilterSettings.BODYATEMPTY = true;
       FilterSettings.HonbunSep.clear();
     },
     {"X-Foo: a", "Subject: s", "", "X-Body: 1", "", "Received: r", kSeparator, "X-Body: 2"},
     {"Subject: s", "", "X-Body: 1", "", "Received: r", kSeparator, "X-Body: 2"}},
    {"UTF8OUT: a separator and a further name match in UTF-8 too",
     [] {
       // The settings hold Shift_JIS bytes, and UTF8OUT adds their UTF-8 form without giving up
       // the stored one. Each form therefore occurs once as a header name and once as a separator,
       // and the X-Foo after either separator is dropped.
       FilterSettings.UTF8OUT = true;
       FilterSettings.HonbunSep = "\x81\x5C\x81\x5C";  // ――
       FilterSettings.sonota1 = "X-\x95\x94";          // X-部
     },
     {"X-部: utf-8", "X-\x95\x94: sjis", "X-Foo: a", "", "X-Body: 1", "――", "X-Foo: b",
      "\x81\x5C\x81\x5C", "X-Foo: c"},
     {"X-部: utf-8", "X-\x95\x94: sjis", "", "X-Body: 1", "――", "\x81\x5C\x81\x5C"}},
    // The separator continues the known header that the body line before it begins, so the
    // colon-less line after it starts no body and the X- header after that is still filtered.
    {"a separator that begins with a space continues a header line of the body",
     [] { FilterSettings.HonbunSep = " --"; },
     {"Subject: s", "", "Received: in the body", " --", "\tno colon", "X-Foo: a"},
     {"Subject: s", "", "Received: in the body", " --", "\tno colon"}},
    {"without UTF8OUT a separator matches as stored only",
     [] { FilterSettings.HonbunSep = "\x81\x5C\x81\x5C"; },
     {"Subject: s", "", "X-Body: 1", "――", "X-Foo: b"},
     {"Subject: s", "", "X-Body: 1", "――", "X-Foo: b"}},
};

TEST_F(ClassifyLineTest, Scenarios) {
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.why);
    Reset();
    s.set();
    EXPECT_EQ(Kept(s.in), s.kept);
  }
}

// A switch of the keep list turned on and off again between lines of one KeepRules.
TEST_F(ClassifyLineTest, KeepSwitchesChangedBetweenLinesApplyFromTheNextLine) {
  // Both switches are off, so nothing is kept. The call matters because it takes `rules` through
  // lines under the old settings before the first switch changes.
  Kept({"X-Mailer: a", "X-Sender: a"});
  FilterSettings.XMAILER = true;
  Kept({"X-Mailer: b", "X-Sender: b"});
  FilterSettings.XMAILER = false;
  FilterSettings.XSENDER = true;
  // Covers all three calls: no "a" line, then X-Mailer from the "b" pair, then X-Sender from the
  // "c" pair.
  EXPECT_EQ(Kept({"X-Mailer: c", "X-Sender: c"}), (Lines{"X-Mailer: b", "X-Sender: c"}));
}

// One KeepRules through the lines, as in a pass, while the window changes the texts between
// two lines: each line meets the UTF-8 forms of the texts as they are at that line.
TEST_F(ClassifyLineTest, Utf8FormsFollowTextsChangedBetweenLines) {
  FilterSettings.UTF8OUT = true;
  FilterSettings.HonbunSep = "\x81\x5C\x81\x5C";  // ――
  FilterSettings.sonota1 = "X-\x95\x94";          // X-部
  std::string lower;
  const auto pass = [&](const Lines& lines) {
    for (const std::string& line : lines) rules.ClassifyLine(line, line, lower, RunContext);
  };
  pass({"X-部: kept", "X-課: dropped", "", "body", "――"});
  // The first pass ended on a separator, so these lines begin in a header block. Both new texts
  // are four bytes long, like the ones they replace, so a change noticed by length alone would be
  // missed. The old separator is now plain body text, and only the new one makes X-Foo a header to
  // drop.
  FilterSettings.HonbunSep = "\x95\x94\x95\x94";  // 部部
  FilterSettings.sonota1 = "X-\x89\xDB";          // X-課
  pass({"X-部: dropped", "X-課: kept", "", "――", "X-Body: still in the body", "部部", "X-Foo: a"});
  EXPECT_EQ(RunContext.OutputLines.Lines(), (Lines{"X-部: kept", "", "body", "――", "X-課: kept", "",
                                                   "――", "X-Body: still in the body", "部部"}));
}

TEST_F(ClassifyLineTest, FlagsFollowThePosition) {
  FilterSettings.RECEIVED = true;
  Kept({"Received: from a", "\tby b"});
  EXPECT_TRUE(RunContext.InKnownHeader);
  // "\tby b" has no colon, yet it starts no body because it continues a known header.
  EXPECT_FALSE(RunContext.InBody);
  // The colon matters: the line ends the known header, and without a colon it would start the body
  // as well.
  Kept({"plain:"});
  EXPECT_FALSE(RunContext.InKnownHeader);
  Kept({"X-Foo: dropped"});
  EXPECT_TRUE(RunContext.InKnownHeader);  // every "x-" line is a known header line
  EXPECT_TRUE(RunContext.DropContinuation);
  Kept({" gone"});
  EXPECT_TRUE(RunContext.DropContinuation);  // a dropped continuation changes nothing
  // No continuation, so the dropped header is over, and no colon, so the body starts.
  Kept({""});
  EXPECT_FALSE(RunContext.DropContinuation);
  EXPECT_TRUE(RunContext.InBody);
  Kept({kSeparator});
  EXPECT_FALSE(RunContext.InBody);
  EXPECT_EQ(RunContext.OutputLines.Lines(),
            (Lines{"Received: from a", "\tby b", "plain:", "", kSeparator}));
}

// Random header-like lines under random switches and further names (often none, as in most
// runs): the rules decide alike whether they see the whole lowercase copy or only the part
// LowerLineForRules makes. One KeepRules meets every round's settings, as a long pass would.
TEST_F(ClassifyLineTest, TheLoweredPartDecidesAsTheWholeCopy) {
  // The starts mix upper and lower case, names longer and shorter than a word, folds, bytes above
  // ASCII and the separator, so that rounds move in and out of bodies and known headers.
  const std::vector<std::string> starts = {
      "CONTENT-TYPE: text/plain; charset=", "Content-Type:", "X-Mailer: ",
      "x-a-very-long-field-name-of-thirty-two:", "Subject: ", "SUBJECT:", " continued ", "\t", "",
      "From: ", "Received: ", "X-", "$Orig", "In-Reply-To",
      "Keywords-Of-A-Long-Further-Field-Name:", "keywords-of-a-long-further-field-name:",
      "----------",
      "\x83"
      "ABC: ",
      "plain",
      // No name begins with these bytes, lowered or not.
      "Quote: ", "\x82\xA0", ":",
      // Names shorter than a word, and lines too.
      "To:", "cc", "Date:"};
  // The 40 letters push US-ASCII well past the field name. After a Content-Type start the charset
  // still picks the switch, so lowering the name alone would not be enough.
  const std::vector<std::string> tails = {"ISO-2022-JP",
                                          "us-ascii",
                                          "Shift_JIS",
                                          "",
                                          ":",
                                          "\x82\xA0 body",
                                          std::string(40, 'A') + " US-ASCII"};
  // The same long name comes in two spellings because the keep test of a further name counts case.
  // The empty one makes a line that begins with a colon a known header.
  const std::vector<std::string> further = {"", "Keywords-Of-A-Long-Further-Field-Name", "X-Face",
                                            "x-a-very-long-field-name-of-thirty-two",
                                            "keywords-of-a-long-further-field-name"};
  // The seed is fixed, so a round that fails, named by SCOPED_TRACE, fails again on the next run.
  std::mt19937 random(20261220);
  const auto pick = [&random](const auto& from) { return from[random() % from.size()]; };
  for (int round = 0; round <= 200; ++round) {
    SCOPED_TRACE(round);
    FilterSettingsRecord settings;
    std::vector<std::string> lines;
    if (round == 0) {
      // A known header by a further name longer than any built-in one: its colon-less
      // continuation must not start the body, so the Subject line after it is still filtered.
      settings.sonota1 = further[4];
      settings.SUBJECT = false;
      lines = {further[4] + ": v", " continued", "Subject: s"};
    } else {
      // Walks the field table rather than a list of its own, so a new bool switch joins the test
      // by itself. Fields of other types are skipped by get_if and keep their defaults.
      for (const FilterField& field : FilterFields()) {
        if (const auto* flag = std::get_if<bool R::*>(&field.member))
          settings.*(*flag) = random() % 2;
      }
      // Rounds 3, 6 and so on up to 198, 66 of the 200 random ones, leave all further names empty.
      // In the others each name is drawn separately and can still come out empty.
      if (round % 3 != 0) {
        for (std::string* name : {&settings.sonota1, &settings.sonota2, &settings.sonota3,
                                  &settings.sonota4, &settings.sonota5}) {
          *name = pick(further);
        }
      }
      for (int i = 0; i < 30; ++i) lines.push_back(pick(starts) + pick(tails) + pick(tails));
    }
    settings.HonbunSep = kSeparator;

    const auto outcome = [&](bool whole) {
      // The reset must come before the assignment, as it puts the settings back to their defaults
      // too.
      testutil::ResetProgramState();
      FilterSettings = settings;
      std::string lower;
      std::vector<bool> counts;
      for (const std::string& line : lines) {
        counts.push_back(rules.ClassifyLine(
            line, whole ? LowerLine(line) : rules.LowerLineForRules(line, lower)));
      }
      // The flags are compared along with the lines because a wrong position after the last line
      // has had no later line in which to show.
      return std::make_tuple(RunContext.OutputLines.Lines(), counts, RunContext.InBody,
                             RunContext.InKnownHeader, RunContext.DropContinuation);
    };
    // The two calls may run in either order: each starts from a full reset, and its result holds
    // copies of what it read.
    EXPECT_EQ(outcome(true), outcome(false));
  }
}

}  // namespace
}  // namespace ostrel::engine
