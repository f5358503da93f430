#pragma once
// The shared record of every call the program makes into the SDK stand-ins, in call order, from any
// thread. Lines read `Sdk.Method(arg, ...)`; CallLine builds them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class CallJournal {
 public:
  struct Options {
    std::size_t capacity = 0;  // 0 keeps every line
    bool log = false;          // also write each line to the engine log at Info as "[SDK] " + line
  };

  CallJournal() = default;
  explicit CallJournal(Options options) : m_Options(options) {}

  void Append(std::string line);
  // For calls carrying a secret: the log shows `logged` in place of the line.
  void Append(std::string line, std::string logged);

  std::vector<std::string> Lines() const;
  void Clear();

 private:
  Options m_Options;
  mutable std::mutex m_Mutex;
  std::deque<std::string> m_Lines;
};

// Argument texts of journal lines.
std::string QuoteText(std::string_view text);  // "..." with \" and \\ escaped
std::string TypedI32(std::int32_t value);      // i32:3
std::string TypedI64(std::int64_t value);      // i64:5
std::string TypedF32(float value);             // f32:0.1
std::string TypedF64(double value);            // f64:0.10000000149011612
std::string BoolText(bool value);              // true / false

class CallLine {
 public:
  CallLine(std::string_view sdkName, std::string_view method);
  // An argument already in journal form (enumerator names, null, lists, records).
  CallLine& Raw(std::string_view text);
  CallLine& Text(std::string_view text) { return Raw(QuoteText(text)); }
  CallLine& OptionalText(const std::optional<std::string>& text) { return text ? Text(*text) : Raw("null"); }
  CallLine& I32(std::int32_t value) { return Raw(TypedI32(value)); }
  CallLine& I64(std::int64_t value) { return Raw(TypedI64(value)); }
  CallLine& F32(float value) { return Raw(TypedF32(value)); }
  CallLine& F64(double value) { return Raw(TypedF64(value)); }
  CallLine& Bool(bool value) { return Raw(BoolText(value)); }
  std::string str() const { return m_Text + ")"; }

 private:
  std::string m_Text;
  bool m_First = true;
};

// Builds `{field=value, ...}` and `["name"=value, ...]`.
class RecordText {
 public:
  RecordText& Field(std::string_view name, std::string_view journalValue);
  std::string str() const { return "{" + m_Text + "}"; }

 private:
  std::string m_Text;
};

class ParameterListText {
 public:
  ParameterListText& Entry(std::string_view name, std::string_view journalValue);
  std::string str() const { return "[" + m_Text + "]"; }

 private:
  std::string m_Text;
};

}  // namespace sdk
