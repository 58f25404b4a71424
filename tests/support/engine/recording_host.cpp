/*
 * Turns host calls into plain strings in calls, so a test can compare their order and arguments as
 * text. Calls with arguments pass through record, those without are added by name alone, and
 * argumentsOf gets the arguments back out.
 */
#include "tests/support/engine/recording_host.h"

namespace kelmora::engine {

namespace {

std::string_view runPointName(RunPoint point) {
  switch (point) {
    case RunPoint::Started: return "Started";
    case RunPoint::Counted: return "Counted";
    case RunPoint::PassStarting: return "PassStarting";
    case RunPoint::PassFailed: return "PassFailed";
    case RunPoint::PassEnded: return "PassEnded";
    case RunPoint::Formatted: return "Formatted";
    case RunPoint::ErrorsFound: return "ErrorsFound";
  }
  // Reached only for a value outside the cases above.
  return "?";
}

}  // namespace

void RecordingHost::record(std::string_view name, std::string_view argument) {
  std::string call(name);
  call.append(":").append(argument);
  calls.push_back(std::move(call));
}

void RecordingHost::setInfo(std::string_view mTxt) { record("setInfo", mTxt); }
void RecordingHost::SetProcInfo(std::string_view mRes) { record("SetProcInfo", mRes); }
void RecordingHost::SetResults(std::string_view mRes) { record("SetResults", mRes); }
void RecordingHost::StartNow() { calls.emplace_back("StartNow"); }
void RecordingHost::stopNow() { calls.emplace_back("stopNow"); }
void RecordingHost::clearErrorList() { calls.emplace_back("clearErrorList"); }
void RecordingHost::addErrorEntry(std::string_view entry, int32_t line) {
  record("addErrorEntry", std::string(entry) + "|" + std::to_string(line));
}
void RecordingHost::DoEvents() {
  // Recorded before the hook runs, so calls made by the hook come after it in the list.
  calls.emplace_back("DoEvents");
  if (onDoEvents) onDoEvents();
}
void RecordingHost::enableWindow(bool enabled) { record("enableWindow", enabled ? "1" : "0"); }
void RecordingHost::showExclamation(std::string_view text, std::string_view title) {
  record("showExclamation", std::string(text) + "|" + std::string(title));
}
void RecordingHost::reached(RunPoint point) { record("reached", runPointName(point)); }

std::vector<std::string> RecordingHost::argumentsOf(std::string_view name) const {
  std::vector<std::string> out;
  for (const std::string& call : calls) {
    // The colon must follow the name directly, so "set" does not match "setInfo:x" and calls
    // without an argument are passed over. The size test keeps the index in range.
    if (call.size() > name.size() && call.compare(0, name.size(), name) == 0 && call[name.size()] == ':')
      out.push_back(call.substr(name.size() + 1));
  }
  return out;
}

}  // namespace kelmora::engine
