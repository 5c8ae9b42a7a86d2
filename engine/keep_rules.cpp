#include "engine/keep_rules.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/filter_settings.h"
#include "engine/run_context.h"

namespace ostrel::engine {
namespace {

using Switch = bool FilterSettingsRecord::*;
using Text = std::string FilterSettingsRecord::*;
using R = FilterSettingsRecord;

// A header name and how many of its bytes a line must begin with.
struct Name {
  std::string_view text;
  std::size_t length;
};

// Which charset a Content-Type line must name (anywhere in that one line) for a drop entry.
enum class Charset { kAny, kIso2022Jp, kUsAscii, kOther };

struct KeepEntry {
  Name name;
  Switch keep;  // the line is kept when this switch is on
};

struct DropEntry {
  Name name;
  Switch keep;  // the line is dropped when this switch is off ...
  Charset charset = Charset::kAny;  // ... and the line names this charset
};

// Known headers: a line that begins with one is a header line whose continuations do not
// start a body. "in-reply-to" has no colon on purpose.
constexpr std::array<Name, 26> kKnownHeaders = {{
    {"in-reply-to", 11},
    {"references:", 11},
    {"reply-to:", 9},
    {"sender:", 7},
    {"content-description:", 20},
    {"from:", 5},
    {"to:", 3},
    {"cc:", 3},
    {"bcc:", 4},
    {"organization:", 13},
    {"subject:", 8},
    {"x-ml-info:", 10},
    {"content-type:", 13},
    {"x-", 2},
    {"resent-from:", 12},
    {"resent-date:", 12},
    {"resent-message-id:", 18},
    {"resent-to:", 10},
    {"path:", 5},
    {"xref:", 5},
    {"nntp-posting-host:", 18},
    {"distribution:", 13},
    {"followup-to:", 12},
    {"x-newsreader:", 13},
    {"newsgroups:", 11},
    {"received:", 9},
}};

// The keep list, tried in order before the drop list. "x-mlserver:" has no hyphen after "ml",
// so an "X-ML-Server:" line is not kept by it.
constexpr std::array<KeepEntry, 15> kKeepList = {{
    {{"x-mlserver:", 11}, &R::XMLSERVER},
    {{"x-authentication-warning:", 25}, &R::XAUTHEN},
    {{"x-my-real-login-name:", 21}, &R::XMYLOGIN},
    {{"x-mail-count:", 13}, &R::XMAILCOUNT},
    {{"x-mailer:", 9}, &R::XMAILER},
    {{"x-ml-info:", 10}, &R::XMLINFO},
    {{"x-ml-count:", 11}, &R::XMLCOUNT},
    {{"x-ml-name:", 10}, &R::XMLNAME},
    {{"x-msmail-priority:", 18}, &R::XMSMAIL},
    {{"x-priority:", 11}, &R::XPriority},
    {{"x-sender:", 9}, &R::XSENDER},
    {{"x-sequence:", 11}, &R::XSEQUENCE},
    {{"x-status:", 9}, &R::XSTATUS},
    {{"x-uidl:", 7}, &R::XUIDL},
    {{"x-newsreader:", 13}, &R::XNEWSREADER},
}};

// The drop list, tried in order; an entry whose switch is on lets the search go on. The
// groupware field names (from "$additionalheaders" to "blindcopyto") carry no colon.
constexpr std::array<DropEntry, 52> kDropList = {{
    {{"bcc:", 4}, &R::BCC},
    {{"approved-by:", 12}, &R::APPROVEDBY},
    {{"date:", 5}, &R::DATE},
    {{"encoding:", 9}, &R::ENCODING},
    {{"from:", 5}, &R::FROM},
    {{"organization:", 13}, &R::ORGANIZATION},
    {{"posted:", 7}, &R::POSTED},
    {{"lines:", 6}, &R::LINES},
    {{"precedence:", 11}, &R::PRECEDENCE},
    {{"return-path:", 12}, &R::RETURNPATH},
    {{"subject:", 8}, &R::SUBJECT},
    {{"status:", 7}, &R::Status},
    {{"sender:", 7}, &R::HSENDER},
    {{"to:", 3}, &R::HTO},
    {{"reply-to:", 9}, &R::REPLYTO},
    {{"errors-to:", 10}, &R::ERRORSTO},
    {{"cc:", 3}, &R::CC},
    {{"message-id:", 11}, &R::MESSAGEID},
    {{"content-type:", 13}, &R::CONTENTTYPE, Charset::kIso2022Jp},
    {{"content-type:", 13}, &R::ContentType_UsAscii, Charset::kUsAscii},
    {{"content-type:", 13}, &R::CONTENTTYPE_not2022, Charset::kOther},
    {{"content-transfer-encoding:", 26}, &R::CONTENTTRANS},
    {{"content-description:", 20}, &R::ContentDescription},
    {{"mime-version:", 13}, &R::MIMEVERSION},
    {{"references:", 11}, &R::REFERENCES},
    {{"received:", 9}, &R::RECEIVED},
    {{"in-reply-to:", 12}, &R::INREPLYTO},
    {{"resent-date:", 12}, &R::RESENTDATE},
    {{"resent-to:", 10}, &R::RESENTTO},
    {{"resent-from:", 12}, &R::RESENTFROM},
    {{"resent-message-id:", 18}, &R::RESENTMESSAGEID},
    {{"$additionalheaders", 18}, &R::additionalheaders},
    {{"smtporiginator", 14}, &R::smtporiginator},
    {{"posteddate", 10}, &R::posteddate},
    {{"sendto", 6}, &R::Nsendto},
    {{"replyto", 7}, &R::Nreplyto},
    {{"$messagestorage", 15}, &R::messagestorage},
    {{"routeservers", 12}, &R::routeservers},
    {{"routetimes", 10}, &R::routetimes},
    {{"$orig", 5}, &R::orig},
    {{"$updatedby", 10}, &R::updatedby},
    {{"delivereddate", 13}, &R::delivereddate},
    {{"categories", 10}, &R::categories},
    {{"$revisions", 10}, &R::revisions},
    {{"blindcopyto", 11}, &R::blindcopyto},
    {{"path:", 5}, &R::PATH},
    {{"xref:", 5}, &R::XREF},
    {{"nntp-posting-host:", 18}, &R::NNTP},
    {{"distribution:", 13}, &R::DISTRIBUTION},
    {{"followup-to:", 12}, &R::FOLLOWUPTO},
    {{"x-newsreader:", 13}, &R::XNEWSREADER},
    {{"newsgroups:", 11}, &R::NEWSGROUPS},
}};

// The further names, each typed without its colon.
constexpr std::array<Text, 5> kFurtherNames = {&R::sonota1, &R::sonota2, &R::sonota3,
                                               &R::sonota4, &R::sonota5};

// A typo in a length would silently change which lines match; the lengths above are the
// names' own.
template <typename Entries, typename NameOf>
constexpr bool LengthsMatch(const Entries& entries, NameOf name_of) {
  for (const auto& entry : entries) {
    if (name_of(entry).text.size() != name_of(entry).length) return false;
  }
  return true;
}
static_assert(LengthsMatch(kKnownHeaders, [](const Name& n) { return n; }));
static_assert(LengthsMatch(kKeepList, [](const KeepEntry& e) { return e.name; }));
static_assert(LengthsMatch(kDropList, [](const DropEntry& e) { return e.name; }));

bool BeginsWith(std::string_view text, const Name& name) {
  return text.size() >= name.length && text.compare(0, name.length, name.text) == 0;
}

// `text` begins with `further_name` followed by ":".
bool BeginsWithFieldName(std::string_view text, std::string_view further_name) {
  return text.size() > further_name.size() && text.starts_with(further_name) &&
         text[further_name.size()] == ':';
}

bool IsContinuation(std::string_view line) {
  return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

bool HoldsColon(std::string_view line) { return line.find(':') != std::string_view::npos; }

bool IsKnownHeader(std::string_view lower_line) {
  for (const Name& name : kKnownHeaders) {
    if (BeginsWith(lower_line, name)) return true;
  }
  for (const Text further : kFurtherNames) {
    if (BeginsWithFieldName(lower_line, FilterSettings.*further)) return true;
  }
  return false;
}

bool OnKeepList(std::string_view line, std::string_view lower_line) {
  for (const KeepEntry& entry : kKeepList) {
    if (BeginsWith(lower_line, entry.name) && FilterSettings.*entry.keep) return true;
  }
  for (const Text further : kFurtherNames) {
    const std::string& name = FilterSettings.*further;
    if (!name.empty() && BeginsWithFieldName(line, name)) return true;
  }
  return false;
}

bool NamesCharset(std::string_view lower_line, Charset charset) {
  const bool iso_2022_jp = lower_line.find("iso-2022-jp") != std::string_view::npos;
  const bool us_ascii = lower_line.find("us-ascii") != std::string_view::npos;
  switch (charset) {
    case Charset::kAny: return true;
    case Charset::kIso2022Jp: return iso_2022_jp;
    case Charset::kUsAscii: return us_ascii;
    case Charset::kOther: return !iso_2022_jp && !us_ascii;
  }
  return false;
}

bool OnDropList(std::string_view lower_line) {
  for (const DropEntry& entry : kDropList) {
    if (BeginsWith(lower_line, entry.name) && !(FilterSettings.*entry.keep) &&
        NamesCharset(lower_line, entry.charset)) {
      return true;
    }
  }
  return false;
}

bool Keep(std::string_view line) {
  RunContext.OutputLines.Append(line);
  return true;
}

bool Drop() {
  RunContext.DropContinuation = true;
  return true;
}

}  // namespace

bool ClassifyLine(std::string_view line, std::string_view lower_line) {
  RunContextRecord& context = RunContext;
  const bool continuation = IsContinuation(line);
  if (continuation && context.DropContinuation) return false;
  context.DropContinuation = false;

  if (context.InKnownHeader && !continuation) context.InKnownHeader = false;
  if (IsKnownHeader(lower_line)) context.InKnownHeader = true;
  if (!context.InBody && !context.InKnownHeader && !HoldsColon(line)) context.InBody = true;
  if (line.starts_with(FilterSettings.HonbunSep)) context.InBody = false;

  if (context.InBody && FilterSettings.HonbunFLAG) return Keep(line);
  if (OnKeepList(line, lower_line)) return Keep(line);
  if (OnDropList(lower_line)) return Drop();
  if (lower_line.starts_with("x-") && HoldsColon(line)) return Drop();
  return Keep(line);
}

}  // namespace ostrel::engine
