/*
 * Answers questions about mail boundaries from the settings alone; the other two tests build on
 * the first and are never both true.
 */
#include "engine/mail_bounds.h"

namespace ostrel::engine {

bool SeparatorMatchesEveryLine(const FilterSettingsRecord& settings) {
  return settings.HonbunSep.empty() && !settings.MBOXFROM && !settings.ONEMAIL;
}

bool BodyLinesUnprotected(const FilterSettingsRecord& settings) {
  return settings.HonbunFLAG && SeparatorMatchesEveryLine(settings);
}

bool HeaderEndKnown(const FilterSettingsRecord& settings) {
  // With BODYATEMPTY set and HonbunSep empty, turning on MBOXFROM changes this from false to true.
  return (settings.BODYATEMPTY || settings.HonbunFLAG) && !SeparatorMatchesEveryLine(settings);
}

}  // namespace ostrel::engine
