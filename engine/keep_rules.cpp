#include "engine/keep_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "bytes/bytes.h"
#include "codec/utf8_text.h"
#include "engine/filter_settings.h"
#include "engine/lower_line.h"
#include "engine/mail_bounds.h"
#include "engine/run_context.h"

namespace ostrel::engine {
namespace {

using Switch = bool FilterSettingsRecord::*;
using Text = std::string FilterSettingsRecord::*;
using R = FilterSettingsRecord;

using bytes::kWord;

// The bytes text[0, min(8, size)) as the word that memcpy of them would give, the rest zero.
constexpr std::uint64_t HeadWord(std::string_view text) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < std::min(kWord, text.size()); ++i) {
    const std::size_t shift =
        std::endian::native == std::endian::little ? 8 * i : 8 * (kWord - 1 - i);
    word |= std::uint64_t{static_cast<unsigned char>(text[i])} << shift;
  }
  return word;
}

// A header name that a line must begin with; and its first eight bytes (or all, when fewer) as
// a word with the mask of them, so that one comparison turns away most lines, which differ
// from the name early.
struct Name {
  std::string_view text;
  std::uint64_t head = HeadWord(text);
  std::uint64_t head_mask =
      HeadWord(std::string_view("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", kWord).substr(0, text.size()));
};

// Which charset a Content-Type line must name (anywhere in that one line) for a drop entry.
enum class Charset { kAny, kIso2022Jp, kUsAscii, kOther };

struct KeepEntry {
  Name name;
  Switch keep;  // the line is kept when this switch is on
};

struct DropEntry {
  Name name;
  Switch keep;                      // the line is dropped when this switch is off ...
  Charset charset = Charset::kAny;  // ... and the line names this charset
};

// Known headers: a line that begins with one is a header line whose continuations do not
// start a body. "in-reply-to" has no colon on purpose.
constexpr auto kKnownHeaders = std::to_array<Name>({
    {"in-reply-to"},
    {"references:"},
    {"reply-to:"},
    {"sender:"},
    {"content-description:"},
    {"from:"},
    {"to:"},
    {"cc:"},
    {"bcc:"},
    {"organization:"},
    {"subject:"},
    {"x-ml-info:"},
    {"content-type:"},
    {"x-"},
    {"resent-from:"},
    {"resent-date:"},
    {"resent-message-id:"},
    {"resent-to:"},
    {"path:"},
    {"xref:"},
    {"nntp-posting-host:"},
    {"distribution:"},
    {"followup-to:"},
    {"x-newsreader:"},
    {"newsgroups:"},
    {"received:"},
});

// The keep list, tried in order before the drop list. "x-mlserver:" has no hyphen after "ml",
// so an "X-ML-Server:" line is not kept by it.
constexpr auto kKeepList = std::to_array<KeepEntry>({
    {{"x-mlserver:"}, &R::XMLSERVER},
    {{"x-authentication-warning:"}, &R::XAUTHEN},
    {{"x-my-real-login-name:"}, &R::XMYLOGIN},
    {{"x-mail-count:"}, &R::XMAILCOUNT},
    {{"x-mailer:"}, &R::XMAILER},
    {{"x-ml-info:"}, &R::XMLINFO},
    {{"x-ml-count:"}, &R::XMLCOUNT},
    {{"x-ml-name:"}, &R::XMLNAME},
    {{"x-msmail-priority:"}, &R::XMSMAIL},
    {{"x-priority:"}, &R::XPriority},
    {{"x-sender:"}, &R::XSENDER},
    {{"x-sequence:"}, &R::XSEQUENCE},
    {{"x-status:"}, &R::XSTATUS},
    {{"x-uidl:"}, &R::XUIDL},
    {{"x-newsreader:"}, &R::XNEWSREADER},
});

// The drop list, tried in order; an entry whose switch is on lets the search go on. The
// groupware field names (from "$additionalheaders" to "blindcopyto") carry no colon.
constexpr auto kDropList = std::to_array<DropEntry>({
    {{"bcc:"}, &R::BCC},
    {{"approved-by:"}, &R::APPROVEDBY},
    {{"date:"}, &R::DATE},
    {{"encoding:"}, &R::ENCODING},
    {{"from:"}, &R::FROM},
    {{"organization:"}, &R::ORGANIZATION},
    {{"posted:"}, &R::POSTED},
    {{"lines:"}, &R::LINES},
    {{"precedence:"}, &R::PRECEDENCE},
    {{"return-path:"}, &R::RETURNPATH},
    {{"subject:"}, &R::SUBJECT},
    {{"status:"}, &R::Status},
    {{"sender:"}, &R::HSENDER},
    {{"to:"}, &R::HTO},
    {{"reply-to:"}, &R::REPLYTO},
    {{"errors-to:"}, &R::ERRORSTO},
    {{"cc:"}, &R::CC},
    {{"message-id:"}, &R::MESSAGEID},
    {{"content-type:"}, &R::CONTENTTYPE, Charset::kIso2022Jp},
    {{"content-type:"}, &R::ContentType_UsAscii, Charset::kUsAscii},
    {{"content-type:"}, &R::CONTENTTYPE_not2022, Charset::kOther},
    {{"content-transfer-encoding:"}, &R::CONTENTTRANS},
    {{"content-description:"}, &R::ContentDescription},
    {{"mime-version:"}, &R::MIMEVERSION},
    {{"references:"}, &R::REFERENCES},
    {{"received:"}, &R::RECEIVED},
    {{"in-reply-to:"}, &R::INREPLYTO},
    {{"resent-date:"}, &R::RESENTDATE},
    {{"resent-to:"}, &R::RESENTTO},
    {{"resent-from:"}, &R::RESENTFROM},
    {{"resent-message-id:"}, &R::RESENTMESSAGEID},
    {{"$additionalheaders"}, &R::additionalheaders},
    {{"smtporiginator"}, &R::smtporiginator},
    {{"posteddate"}, &R::posteddate},
    {{"sendto"}, &R::Nsendto},
    {{"replyto"}, &R::Nreplyto},
    {{"$messagestorage"}, &R::messagestorage},
    {{"routeservers"}, &R::routeservers},
    {{"routetimes"}, &R::routetimes},
    {{"$orig"}, &R::orig},
    {{"$updatedby"}, &R::updatedby},
    {{"delivereddate"}, &R::delivereddate},
    {{"categories"}, &R::categories},
    {{"$revisions"}, &R::revisions},
    {{"blindcopyto"}, &R::blindcopyto},
    {{"path:"}, &R::PATH},
    {{"xref:"}, &R::XREF},
    {{"nntp-posting-host:"}, &R::NNTP},
    {{"distribution:"}, &R::DISTRIBUTION},
    {{"followup-to:"}, &R::FOLLOWUPTO},
    {{"x-newsreader:"}, &R::XNEWSREADER},
    {{"newsgroups:"}, &R::NEWSGROUPS},
});

// The further names, each typed without its colon.
constexpr std::array<Text, 5> kFurtherNames = {&R::sonota1, &R::sonota2, &R::sonota3, &R::sonota4,
                                               &R::sonota5};

constexpr const Name& NameOf(const Name& name) { return name; }
constexpr const Name& NameOf(const KeepEntry& entry) { return entry.name; }
constexpr const Name& NameOf(const DropEntry& entry) { return entry.name; }

// The entries of a table grouped by the first byte of their names, each group in table order:
// a line is compared only with the names it can begin with, and the first match in table
// order is still the first match found.
template <std::size_t N>
struct FirstByteIndex {
  // Entry numbers, grouped by first byte: the group of byte b is
  // entries[group_start[b], group_start[b + 1]).
  std::array<std::uint8_t, N> entries{};
  std::array<std::uint16_t, 257> group_start{};
};

// The index of the entries of `table` that `takes` picks.
template <typename Entry, std::size_t N, typename Takes>
constexpr FirstByteIndex<N> IndexByFirstByte(const std::array<Entry, N>& table, Takes takes) {
  FirstByteIndex<N> index;
  std::uint16_t next = 0;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    index.group_start[byte] = next;
    for (std::size_t i = 0; i < N; ++i) {
      if (static_cast<unsigned char>(NameOf(table[i]).text[0]) == byte && takes(table[i])) {
        index.entries[next++] = static_cast<std::uint8_t>(i);
      }
    }
  }
  index.group_start[256] = next;
  return index;
}

constexpr auto kEveryEntry = [](const auto&) { return true; };
constexpr auto kKnownHeadersIndex = IndexByFirstByte(kKnownHeaders, kEveryEntry);
constexpr auto kKeepListIndex = IndexByFirstByte(kKeepList, kEveryEntry);
constexpr auto kDropListIndex = IndexByFirstByte(kDropList, kEveryEntry);

// The numbers of the entries whose names begin with the first byte of `lower_line`, in table
// order. No name begins with NUL, so an empty line has none.
template <std::size_t N>
std::span<const std::uint8_t> Candidates(const FirstByteIndex<N>& index,
                                         std::string_view lower_line) {
  const std::size_t byte = lower_line.empty() ? 0 : static_cast<unsigned char>(lower_line[0]);
  const std::size_t first = index.group_start[byte];
  const std::size_t last = index.group_start[byte + 1];
  return std::span<const std::uint8_t>(index.entries).subspan(first, last - first);
}

// The keep list cut down to the entries whose switch is on: an X- line (every name of the list
// begins with "x-") is compared only with the names that would keep it, and most runs keep few
// X- headers, if any. Made again when one of those switches has changed since, which the window
// may do between two lines; reading them costs less than comparing the line with every name.
class KeepListOn {
 public:
  const FirstByteIndex<kKeepList.size()>& For(const FilterSettingsRecord& settings) {
    if (!made_ || !MadeFor(settings)) {
      for (std::size_t i = 0; i < kKeepList.size(); ++i) made_for_[i] = settings.*kKeepList[i].keep;
      index_ = IndexByFirstByte(
          kKeepList, [&settings](const KeepEntry& entry) { return settings.*entry.keep; });
      made_ = true;
    }
    return index_;
  }

 private:
  bool MadeFor(const FilterSettingsRecord& settings) const {
    for (std::size_t i = 0; i < kKeepList.size(); ++i) {
      if (made_for_[i] != settings.*kKeepList[i].keep) return false;
    }
    return true;
  }

  bool made_ = false;
  std::array<bool, kKeepList.size()> made_for_{};
  FirstByteIndex<kKeepList.size()> index_;
};

// Compared eight bytes at a time without a call: the names are short and most lines differ
// from them early.
bool BeginsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  const char* a = text.data();
  const char* b = prefix.data();
  std::size_t left = prefix.size();
  for (; left >= sizeof(std::uint64_t); left -= sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x != y) return false;
    a += sizeof x;
    b += sizeof y;
  }
  for (; left > 0; --left) {
    if (*a++ != *b++) return false;
  }
  return true;
}

// Inlined: called for every candidate name of every line, mostly to return at its first test.
[[gnu::always_inline]] inline bool BeginsWith(std::string_view text, const Name& name) {
  if (text.size() < kWord) return BeginsWith(text, name.text);
  std::uint64_t head;
  std::memcpy(&head, text.data(), sizeof head);
  if ((head & name.head_mask) != name.head) return false;
  return name.text.size() <= kWord || BeginsWith(text.substr(kWord), name.text.substr(kWord));
}

// `text` begins with `further_name` followed by ":".
bool BeginsWithFieldName(std::string_view text, std::string_view further_name) {
  return text.size() > further_name.size() && text[further_name.size()] == ':' &&
         BeginsWith(text, further_name);
}

// The UTF-8 form of a stored Shift_JIS text (the separator, a further name), for lines that
// UTF8OUT has made UTF-8 (and UTF-8 files): empty when it is the same bytes (ASCII) or does not
// convert. Made again only when the stored text is no longer the one it was made from, so that
// a line costs one comparison of the two, no conversion and no allocation.
class Utf8Form {
 public:
  std::string_view Of(const std::string& sjis) {
    if (sjis != sjis_) Remake(sjis);
    return utf8_;
  }

 private:
  // Out of line: the comparison is what a line costs.
  [[gnu::noinline]] void Remake(const std::string& sjis) {
    sjis_ = sjis;
    utf8_ = sjis;
    if (!codec::SjisToUtf8InPlace(utf8_) || utf8_ == sjis_) utf8_.clear();
  }

  std::string sjis_, utf8_;  // the empty text is its own form
};

// The forms of the texts a line is compared with, one of each text.
struct Utf8Forms {
  Utf8Form separator;
  std::array<Utf8Form, kFurtherNames.size()> further;
};

// Under UTF8OUT a further name or the separator matches `text` in its stored form or in UTF-8.
// The UTF-8 form begins with the stored text's first byte when that is ASCII, and with a byte
// above 0x7F when it is not: a text that begins otherwise, most lines, is refused before the
// comparison that tells whether the form must be made again. An ASCII text is its own form.
template <typename Test>
bool InEitherForm(std::string_view text, const std::string& stored, Utf8Form& form, Test test) {
  if (test(text, std::string_view(stored))) return true;
  if (!FilterSettings.UTF8OUT || text.empty() || stored.empty()) return false;
  const bool high = bytes::IsHighByte(stored.front());
  if (high != bytes::IsHighByte(text.front()) || (!high && text.front() != stored.front())) {
    return false;
  }
  if (bytes::FirstHighByte(stored) == stored.size()) return false;
  const std::string_view utf8 = form.Of(stored);
  return !utf8.empty() && test(text, utf8);
}

bool BeginsWithFurtherName(std::string_view text, const std::string& further_name, Utf8Form& form) {
  return InEitherForm(text, further_name, form, BeginsWithFieldName);
}

bool IsContinuation(std::string_view line) {
  return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

bool HoldsColon(std::string_view line) { return line.find(':') != std::string_view::npos; }

// Most runs set no further name: then one test per line stands for the five names' tests,
// which would otherwise read each name at each rule.
bool AnyFurtherNameSet() {
  std::size_t sizes = 0;
  for (const Text further : kFurtherNames) sizes |= (FilterSettings.*further).size();
  return sizes != 0;
}

// The longest further name, in its UTF-8 form too under UTF8OUT.
std::size_t LongestFurtherName(Utf8Forms& forms) {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < kFurtherNames.size(); ++i) {
    const std::string& name = FilterSettings.*kFurtherNames[i];
    longest = std::max(longest, name.size());
    if (FilterSettings.UTF8OUT) longest = std::max(longest, forms.further[i].Of(name).size());
  }
  return longest;
}

bool IsKnownHeader(std::string_view lower_line, bool further_names_set, Utf8Forms& forms) {
  for (const std::uint8_t i : Candidates(kKnownHeadersIndex, lower_line)) {
    if (BeginsWith(lower_line, kKnownHeaders[i])) return true;
  }
  // An empty further name makes a line that begins with its colon a known header.
  if (!further_names_set) return lower_line.starts_with(':');
  for (std::size_t i = 0; i < kFurtherNames.size(); ++i) {
    if (BeginsWithFurtherName(lower_line, FilterSettings.*kFurtherNames[i], forms.further[i])) {
      return true;
    }
  }
  return false;
}

bool OnKeepList(std::string_view line, std::string_view lower_line, bool further_names_set,
                KeepListOn& keep_list_on, Utf8Forms& forms) {
  // Only a line that a name of the list may begin asks whether the switches have changed.
  if (!Candidates(kKeepListIndex, lower_line).empty()) {
    for (const std::uint8_t i : Candidates(keep_list_on.For(FilterSettings), lower_line)) {
      if (BeginsWith(lower_line, kKeepList[i].name)) return true;
    }
  }
  if (!further_names_set) return false;
  for (std::size_t i = 0; i < kFurtherNames.size(); ++i) {
    const std::string& name = FilterSettings.*kFurtherNames[i];
    if (!name.empty() && BeginsWithFurtherName(line, name, forms.further[i])) return true;
  }
  return false;
}

bool NamesCharset(std::string_view lower_line, Charset charset) {
  const auto names = [lower_line](std::string_view name) {
    return lower_line.find(name) != std::string_view::npos;
  };
  switch (charset) {
    case Charset::kAny:
      return true;
    case Charset::kIso2022Jp:
      return names("iso-2022-jp");
    case Charset::kUsAscii:
      return names("us-ascii");
    case Charset::kOther:
      return !names("iso-2022-jp") && !names("us-ascii");
  }
  return false;
}

// Whether an entry of the drop list names the line and has its switch `on`: off drops the
// line, on keeps it by that switch.
bool NamedByDropEntry(std::string_view lower_line, bool on) {
  for (const std::uint8_t i : Candidates(kDropListIndex, lower_line)) {
    const DropEntry& entry = kDropList[i];
    if (BeginsWith(lower_line, entry.name) && FilterSettings.*entry.keep == on &&
        NamesCharset(lower_line, entry.charset)) {
      return true;
    }
  }
  return false;
}

bool OnDropList(std::string_view lower_line) { return NamedByDropEntry(lower_line, false); }

// DROPOTHERS: a line of a header that no switch keeps (the keep list and the further names
// have had their turn). Continuation lines follow their header; empty lines, separators and
// bodies are no header lines; and where the header's end cannot be told, nothing is.
bool UnaskedHeaderLine(std::string_view line, std::string_view lower_line, bool continuation,
                       bool separator, const RunContextRecord& context) {
  return FilterSettings.DROPOTHERS && !context.InBody && !continuation && !separator &&
         !line.empty() && HeaderEndKnown(FilterSettings) && !NamedByDropEntry(lower_line, true);
}

// For each first byte, the longest name of the three tables that begins with it: the bytes of a
// line that the comparisons with those names can look at.
template <typename Entry, std::size_t N>
constexpr void RaiseToLongest(const std::array<Entry, N>& table,
                              std::array<std::size_t, 256>& longest) {
  for (const Entry& entry : table) {
    std::size_t& at = longest[static_cast<unsigned char>(NameOf(entry).text[0])];
    at = std::max(at, NameOf(entry).text.size());
  }
}

constexpr std::array<std::size_t, 256> kLongestNameFrom = [] {
  std::array<std::size_t, 256> longest{};
  RaiseToLongest(kKnownHeaders, longest);
  RaiseToLongest(kKeepList, longest);
  RaiseToLongest(kDropList, longest);
  return longest;
}();

constexpr Name kContentType = {"content-type:"};

// `line` lowered into the storage `lower`, which only ever grows.
std::string_view LowerInto(std::string_view line, std::string& lower) {
  if (lower.size() < line.size()) lower.resize(line.size());
  LowerLineInto(line, lower.data());
  return std::string_view(lower.data(), line.size());
}

// Outside a body: whether `line` starts one. The first line without a colon after the headers,
// unless it continues a known header (a folded Received: line, say); or, where the header ends
// only at an empty line, that line.
bool StartsBody(std::string_view line, bool in_known_header) {
  if (FilterSettings.BODYATEMPTY) return line.empty();
  return !in_known_header && !HoldsColon(line);
}

// An empty separator matches every line, but none where mbox "From " lines divide the mails;
// with one mail per file no line is one.
bool IsSeparator(std::string_view line, Utf8Form& form) {
  if (FilterSettings.ONEMAIL) return false;
  const std::string& separator = FilterSettings.HonbunSep;
  if (separator.empty() && FilterSettings.MBOXFROM) return false;
  return InEitherForm(line, separator, form, [](std::string_view text, std::string_view prefix) {
    return BeginsWith(text, prefix);
  });
}

bool Keep(std::string_view line, RunContextRecord& context) {
  context.OutputLines.Append(line);
  return true;
}

bool Drop(RunContextRecord& context) {
  context.DropContinuation = true;
  return true;
}

// A body line that HonbunFLAG keeps untested: no name is looked at, nor lowered. Its
// InKnownHeader is not worked out: it is read only outside a body, after a separator or a
// "From " line has ended this one, and those lines are no continuations and set it anew --
// unless the separator begins with a space or a tab, when every body line is tested.
bool KeptUntestedInBody(std::string_view line, bool from_line, RunContextRecord& context,
                        Utf8Forms& forms) {
  if (!context.InBody || !FilterSettings.HonbunFLAG || from_line) return false;
  const std::string& separator = FilterSettings.HonbunSep;
  if (!separator.empty() && (separator.front() == ' ' || separator.front() == '\t')) return false;
  if (IsSeparator(line, forms.separator)) return false;
  context.InKnownHeader = false;
  return Keep(line, context);
}

// The rules, with the lowered line made only where a name is looked for.
template <typename LowerLineOf>
bool Classify(std::string_view line, LowerLineOf lower_line_of, RunContextRecord& context,
              KeepListOn& keep_list_on, Utf8Forms& forms) {
  const bool from_line =
      FilterSettings.MBOXFROM && context.AfterEmptyLine && line.starts_with("From ");
  context.AfterEmptyLine = line.empty();
  const bool continuation = IsContinuation(line);
  if (continuation && context.DropContinuation) return false;
  context.DropContinuation = false;
  if (KeptUntestedInBody(line, from_line, context, forms)) return true;

  const std::string_view lower_line = lower_line_of();
  const bool further_names_set = AnyFurtherNameSet();
  if (context.InKnownHeader && !continuation) context.InKnownHeader = false;
  if (IsKnownHeader(lower_line, further_names_set, forms)) context.InKnownHeader = true;
  if (!context.InBody && StartsBody(line, context.InKnownHeader)) context.InBody = true;
  // An mbox "From " line ends a mail and stays; a separator line is filtered like a header.
  if (from_line) {
    context.InBody = false;
    return Keep(line, context);
  }
  const bool separator = IsSeparator(line, forms.separator);
  if (separator) context.InBody = false;

  if (context.InBody && FilterSettings.HonbunFLAG) return Keep(line, context);
  if (OnKeepList(line, lower_line, further_names_set, keep_list_on, forms)) {
    return Keep(line, context);
  }
  if (OnDropList(lower_line)) return Drop(context);
  // X- headers nobody asked for.
  if (BeginsWith(lower_line, "x-") && HoldsColon(line)) return Drop(context);
  if (UnaskedHeaderLine(line, lower_line, continuation, separator, context)) return Drop(context);
  return Keep(line, context);
}

}  // namespace

struct KeepRules::Cache {
  KeepListOn keep_list_on;
  Utf8Forms forms;
};

KeepRules::KeepRules() : cache_(std::make_unique<Cache>()) {}

KeepRules::~KeepRules() = default;

std::string_view KeepRules::LowerLineForRules(std::string_view line, std::string& lower) {
  // The names are lower case, so the line's first byte lowered picks them. At least a word is
  // lowered, which covers the final rule's "x-": eight bytes below 0x80 lower in one step.
  const auto first = static_cast<unsigned char>(line.empty() ? 0 : line.front());
  const unsigned char first_lowered = bytes::AsciiLowerByte(first);
  const bool further_names_set = AnyFurtherNameSet();
  // A line that no name can begin (a body line, mostly) is compared by its first byte alone,
  // and a byte no name begins with, lowered or not, finds no name.
  if (kLongestNameFrom[first_lowered] == 0 && !further_names_set) return line;
  std::size_t needed = std::max<std::size_t>(kLongestNameFrom[first_lowered], kWord);
  if (further_names_set) needed = std::max(needed, LongestFurtherName(cache_->forms) + 1);
  // Lowering depends only on the bytes before, so a prefix lowers as in the whole copy.
  const std::string_view part = line.substr(0, needed);
  const std::string_view lowered = LowerInto(part, lower);
  if (part.size() < line.size() && BeginsWith(lowered, kContentType)) return LowerInto(line, lower);
  return lowered;
}

bool KeepRules::ClassifyLine(std::string_view line, std::string_view lower_line,
                             RunContextRecord& context) {
  return Classify(
      line, [lower_line] { return lower_line; }, context, cache_->keep_list_on, cache_->forms);
}

bool KeepRules::ClassifyLine(std::string_view line, std::string_view read, std::string& lower,
                             RunContextRecord& context) {
  return Classify(
      line, [this, read, &lower] { return LowerLineForRules(read, lower); }, context,
      cache_->keep_list_on, cache_->forms);
}

}  // namespace ostrel::engine
