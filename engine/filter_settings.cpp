#include "engine/filter_settings.h"

#include <algorithm>
#include <array>

namespace ostrel::engine {
namespace {

using R = FilterSettingsRecord;

const FilterField kFields[] = {
    {"APPROVEDBY", &R::APPROVEDBY},
    {"RECEIVED", &R::RECEIVED},
    {"BCC", &R::BCC},
    {"CC", &R::CC},
    {"CONTENTTYPE", &R::CONTENTTYPE},
    {"CONTENTTYPE_not2022", &R::CONTENTTYPE_not2022},
    {"DATE", &R::DATE},
    {"ENCODING", &R::ENCODING},
    {"ERRORSTO", &R::ERRORSTO},
    {"FROM", &R::FROM},
    {"INREPLYTO", &R::INREPLYTO},
    {"LINES", &R::LINES},
    {"MESSAGEID", &R::MESSAGEID},
    {"CONTENTTRANS", &R::CONTENTTRANS},
    {"ContentDescription", &R::ContentDescription},
    {"MIMEVERSION", &R::MIMEVERSION},
    {"ORGANIZATION", &R::ORGANIZATION},
    {"POSTED", &R::POSTED},
    {"PRECEDENCE", &R::PRECEDENCE},
    {"REFERENCES", &R::REFERENCES},
    {"REPLYTO", &R::REPLYTO},
    {"RETURNPATH", &R::RETURNPATH},
    {"SUBJECT", &R::SUBJECT},
    {"HSENDER", &R::HSENDER},
    {"HTO", &R::HTO},
    {"RESENTDATE", &R::RESENTDATE},
    {"RESENTFROM", &R::RESENTFROM},
    {"RESENTTO", &R::RESENTTO},
    {"RESENTMESSAGEID", &R::RESENTMESSAGEID},
    {"XAUTHEN", &R::XAUTHEN},
    {"XMYLOGIN", &R::XMYLOGIN},
    {"XMAILCOUNT", &R::XMAILCOUNT},
    {"XMLCOUNT", &R::XMLCOUNT},
    {"XMAILER", &R::XMAILER},
    {"XMLINFO", &R::XMLINFO},
    {"XMLNAME", &R::XMLNAME},
    {"XMLSERVER", &R::XMLSERVER},
    {"XMSMAIL", &R::XMSMAIL},
    {"XPriority", &R::XPriority},
    {"XSENDER", &R::XSENDER},
    {"XSEQUENCE", &R::XSEQUENCE},
    {"XSTATUS", &R::XSTATUS},
    {"XUIDL", &R::XUIDL},
    {"PATH", &R::PATH},
    {"NEWSGROUPS", &R::NEWSGROUPS},
    {"NNTP", &R::NNTP},
    {"FOLLOWUPTO", &R::FOLLOWUPTO},
    {"DISTRIBUTION", &R::DISTRIBUTION},
    {"XREF", &R::XREF},
    {"XNEWSREADER", &R::XNEWSREADER},
    {"additionalheaders", &R::additionalheaders},
    {"smtporiginator", &R::smtporiginator},
    {"posteddate", &R::posteddate},
    {"Nsendto", &R::Nsendto},
    {"Nreplyto", &R::Nreplyto},
    {"messagestorage", &R::messagestorage},
    {"routeservers", &R::routeservers},
    {"routetimes", &R::routetimes},
    {"orig", &R::orig},
    {"updatedby", &R::updatedby},
    {"delivereddate", &R::delivereddate},
    {"categories", &R::categories},
    {"revisions", &R::revisions},
    {"blindcopyto", &R::blindcopyto},
    {"HonbunFLAG", &R::HonbunFLAG},
    {"OpenCheck", &R::OpenCheck},
    // the save writes SetupTop and SetupLeft here
    {"sonota1", &R::sonota1},
    {"sonota2", &R::sonota2},
    {"sonota3", &R::sonota3},
    {"sonota4", &R::sonota4},
    {"sonota5", &R::sonota5},
    {"Kakuchoshi", &R::Kakuchoshi},
    {"FileFol", &R::FileFol},
    {"HANNI", &R::HANNI},
    {"SE1", &R::SE1},
    {"SE2", &R::SE2},
    {"SE3", &R::SE3},
    {"SE4", &R::SE4},
    {"SoundEdit", &R::SoundEdit},
    {"SoundCheck", &R::SoundCheck},
    {"MIME_DECODE", &R::MIME_DECODE},
    {"JisSjis", &R::JisSjis},
    {"HonbunSep", &R::HonbunSep},
    {"Status", &R::Status, false},
    {"ContentType_UsAscii", &R::ContentType_UsAscii, false},
};

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
  };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::span<const FilterField> FilterFields() { return kFields; }

const FilterField* FindFilterField(std::string_view name) {
  const auto found = std::ranges::find_if(kFields, [name](const FilterField& field) {
    return EqualIgnoringAsciiCase(field.name, name);
  });
  return found == std::end(kFields) ? nullptr : &*found;
}

}  // namespace ostrel::engine
