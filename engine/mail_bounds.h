// engine/mail_bounds.h -- what the settings in force tell about where mails, headers and bodies
// begin and end.
#pragma once

#include "engine/filter_settings.h"

namespace ostrel::engine {

// SeparatorMatchesEveryLine()
//
// An empty HonbunSep begins a mail at every line, unless mbox "From " lines (MBOXFROM) or one
// mail per file (ONEMAIL) take the separator's place.
bool SeparatorMatchesEveryLine(const FilterSettingsRecord& settings);

// BodyLinesUnprotected()
//
// HonbunFLAG asks for body lines to be kept untested, but no line can start a body: every line
// is a separator. Header-like body lines are then filtered.
bool BodyLinesUnprotected(const FilterSettingsRecord& settings);

// HeaderEndKnown()
//
// Whether the rules can tell a header line from a body line: a header ends at its first empty
// line (BODYATEMPTY) or at the first line without a colon (HonbunFLAG), and the separator does
// not begin a mail at every line. DROPOTHERS takes effect only then.
bool HeaderEndKnown(const FilterSettingsRecord& settings);

}  // namespace ostrel::engine
