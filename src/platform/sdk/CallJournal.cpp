/*
 * Keeps call lines in a bounded, mutex-guarded queue and builds their text. A caller chains
 * arguments onto a CallLine, whose str() adds the closing bracket, and hands the result to Append.
 * Record and parameter lists are built separately and go in as raw arguments.
 */
#include "platform/sdk/CallJournal.h"

#include "platform/engine/Log.h"
#include "platform/sdk/NumberText.h"

namespace sdk {

void CallJournal::Append(std::string line) {
  // Copied before the line is moved away, and only when logging is on.
  std::string logged = m_Options.log ? line : std::string();
  Append(std::move(line), std::move(logged));
}

void CallJournal::Append(std::string line, std::string logged) {
  {
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back(std::move(line));
    // One line is added per call, so dropping one is enough: with capacity 2, A, B, C leaves B, C.
    if (m_Options.capacity != 0 && m_Lines.size() > m_Options.capacity) m_Lines.pop_front();
  }
  // Outside the lock: log listeners may call into the SDKs themselves.
  if (m_Options.log) engine::Log::Write(engine::ELogSource::Engine, engine::ELogLevel::Info, "[SDK] " + logged);
}

std::vector<std::string> CallJournal::Lines() const {
  std::lock_guard lock(m_Mutex);
  return {m_Lines.begin(), m_Lines.end()};
}

void CallJournal::Clear() {
  std::lock_guard lock(m_Mutex);
  m_Lines.clear();
}

// Only quotes and backslashes are escaped, so a"b becomes "a\"b"; line breaks pass through
// unchanged.
std::string QuoteText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string TypedI32(std::int32_t value) { return "i32:" + std::to_string(value); }
std::string TypedI64(std::int64_t value) { return "i64:" + std::to_string(value); }
std::string TypedF32(float value) { return "f32:" + NumberText(value); }
std::string TypedF64(double value) { return "f64:" + NumberText(value); }
std::string BoolText(bool value) { return value ? "true" : "false"; }

CallLine::CallLine(std::string_view sdkName, std::string_view method) {
  m_Text.append(sdkName).append(".").append(method).append("(");
}

CallLine& CallLine::Raw(std::string_view text) {
  // A flag is needed because m_Text already holds the call's opening and is not empty before the
  // first argument.
  if (!m_First) m_Text += ", ";
  m_First = false;
  m_Text += text;
  return *this;
}

RecordText& RecordText::Field(std::string_view name, std::string_view journalValue) {
  if (!m_Text.empty()) m_Text += ", ";
  m_Text.append(name).append("=").append(journalValue);
  return *this;
}

// Quotes the name, whereas RecordText::Field writes it bare.
ParameterListText& ParameterListText::Entry(std::string_view name, std::string_view journalValue) {
  if (!m_Text.empty()) m_Text += ", ";
  m_Text.append(QuoteText(name)).append("=").append(journalValue);
  return *this;
}

}  // namespace sdk
