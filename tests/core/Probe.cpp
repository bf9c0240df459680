/*
 * Holds the journal all probes share and filters it by hook; matching the colon keeps "LateUpdate"
 * lines out of "Update" results.
 */
#include "core/Probe.h"

namespace engine::test {

std::vector<std::string> Probe::journal;
int Probe::journal_size = 7;

ENGINE_REGISTER(Probe);
ENGINE_REGISTER(EarlyProbe);

std::vector<std::string> journal_of(const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& line : Probe::journal) {
    if (line.size() > hook.size() && line.ends_with(":" + hook)) out.push_back(line);
  }
  return out;
}

}  // namespace engine::test
