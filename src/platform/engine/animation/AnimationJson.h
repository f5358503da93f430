#pragma once
// Shared by the controller and timeline readers: issue lists keyed by JSON pointer, and typed member readers
// that report the member's pointer and what was expected.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldCodec.h"

namespace engine::detail {

std::string PointerAppend(const std::string& base, std::string_view token);
std::string PointerAppend(const std::string& base, std::size_t index);

class AssetIssues {
 public:
  AssetIssues(std::string kind, std::string path) : m_Kind(std::move(kind)), m_Path(std::move(path)) {}

  void Error(const std::string& pointer, const std::string& reason) { m_Errors.push_back(Describe(pointer, reason)); }
  void Warning(const std::string& pointer, const std::string& reason) {
    m_Warnings.push_back(Describe(pointer, reason));
  }
  bool ok() const { return m_Errors.empty(); }
  std::vector<std::string>& errors() { return m_Errors; }
  std::vector<std::string>& warnings() { return m_Warnings; }

  // Parses the document and checks its format tag; null when it failed.
  const nlohmann::json* Document(std::string_view text, std::string_view format, nlohmann::json& storage);
  // Warns about members other than `known`.
  void UnknownKeys(const nlohmann::json& object, const std::string& pointer, std::initializer_list<std::string_view> known);

  // Each answers nullopt (with an error) for a missing required member or one of the wrong kind; an absent
  // optional member answers its fallback.
  std::optional<std::string> String(const nlohmann::json& object, const std::string& pointer, std::string_view key,
                                    const std::optional<std::string>& fallback = std::nullopt, bool nonEmpty = true);
  std::optional<float> Float(const nlohmann::json& object, const std::string& pointer, std::string_view key,
                             std::optional<float> fallback = std::nullopt);
  std::optional<double> Double(const nlohmann::json& object, const std::string& pointer, std::string_view key,
                               std::optional<double> fallback = std::nullopt);
  std::optional<int> Int(const nlohmann::json& object, const std::string& pointer, std::string_view key,
                         std::optional<int> fallback = std::nullopt);
  std::optional<bool> Bool(const nlohmann::json& object, const std::string& pointer, std::string_view key,
                           std::optional<bool> fallback = std::nullopt);
  // The member as an array (empty when absent and optional); null with an error when not an array.
  const nlohmann::json* Array(const nlohmann::json& object, const std::string& pointer, std::string_view key,
                              bool required = false);

 private:
  std::string Describe(const std::string& pointer, const std::string& reason) const {
    return m_Kind + " " + m_Path + " at " + (pointer.empty() ? std::string("(document)") : pointer) + ": " + reason;
  }

  std::string m_Kind;
  std::string m_Path;
  std::vector<std::string> m_Errors;
  std::vector<std::string> m_Warnings;
};

// Field values inside a shared asset: plain values only.
class PlainFieldContext : public FieldContext {
 public:
  Object* ResolveRef(const nlohmann::json& value, const TypeInfo& want, std::string& error) override;
  std::shared_ptr<Asset> LoadAsset(const nlohmann::json& value, const TypeInfo& want, std::string& error) override;
};

}  // namespace engine::detail
