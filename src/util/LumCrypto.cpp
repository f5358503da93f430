/*
 * Turns texts, numbers and engine values into hashes or encoded cipher text, and back. A value
 * becomes bytes, passes through a CipherTransform and leaves as Base64; decryption runs the same
 * steps backwards. Forms without a transform or password take theirs from one shared cache, which
 * holds the settings and transforms built from them on first use. Configure replaces that cache as
 * a whole, so text encrypted under earlier secrets needs those secrets again to be read.
 */
#include "util/LumCrypto.h"

#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Debug.h"
#include "util/Base64.h"
#include "util/EvpHelpers.h"
#include "util/FormatError.h"
#include "util/NumberFormat.h"
#include "util/Utf16.h"

namespace ServiceKit {

using HuntGame::Base64;
using HuntGame::EAesMode;
using HuntGame::EAesPadding;
using HuntGame::EvpHelpers;
using HuntGame::NumberFormat;

namespace {

// Part of the key derivation: with another count the same password gives another key, and text
// encrypted before no longer decrypts.
constexpr unsigned kPbkdf2Iterations = 1000;

LumCrypto::Bytes ToBytes(std::string_view text) { return LumCrypto::Bytes(text.begin(), text.end()); }

// The result is meant as text: the bytes pass through ValidUtf8, so callers that need the raw
// decrypted bytes must use Decrypt instead.
std::string FromBytes(const LumCrypto::Bytes& bytes) {
  return HuntGame::Utf16::ValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Shared last step of the value ciphers and the AES forms; the cipher output is arbitrary bytes,
// and Base64 makes it fit for a string.
std::string Encrypt(const LumCrypto::Bytes& plain, const CipherTransform& encryptor) {
  return Base64::Encode(encryptor.TransformFinalBlock(plain));
}

// Undoes Encrypt in reverse order, so Base64 errors surface before any decryption. The result may
// still carry zero padding, depending on the transform.
LumCrypto::Bytes Decrypt(std::string_view input, const CipherTransform& decryptor) {
  return decryptor.TransformFinalBlock(Base64::Decode(input));
}

// Writes the lowest byte first by shifting, so the result does not depend on the machine's byte
// order: the 32-bit value 258 becomes 02 01 00 00. Accepts integers only, because make_unsigned
// has no form for float or double.
template <class T>
LumCrypto::Bytes LittleEndian(T value) {
  using U = std::make_unsigned_t<T>;
  U bits;
  std::memcpy(&bits, &value, sizeof bits);
  LumCrypto::Bytes out(sizeof bits);
  for (std::size_t i = 0; i < sizeof bits; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return out;
}

template <class Int>
Int ReadLittleEndian(const LumCrypto::Bytes& bytes, const char* typeName) {
  using U = std::make_unsigned_t<Int>;
  // Only too few bytes are an error. Surplus bytes are ignored, which lets a value come back from
  // a zero-padded block: an Int uses the first 4 of 16 bytes.
  if (bytes.size() < sizeof(U))
    throw std::invalid_argument(std::string("decrypted data too short for ") + typeName + ": " +
                                NumberFormat::FormatInt64(static_cast<std::int64_t>(bytes.size())) +
                                " bytes, needs " + NumberFormat::FormatInt64(sizeof(U)));
  U bits = 0;
  // The inner cast widens the byte before the shift; without it, the upper bytes of a 64-bit value
  // would be shifted beyond the width of int. The outer cast brings a promoted 16-bit result back
  // to its own type.
  for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
  Int value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Floating-point values travel as their bit pattern, so they return exactly, negative zero
// included. For example, 1.0f is 0x3F800000 and is written as 00 00 80 3F.
template <class T>
LumCrypto::Bytes PlainOf(T value) {
  if constexpr (std::is_same_v<T, float>)
    return LittleEndian(std::bit_cast<std::uint32_t>(value));
  else if constexpr (std::is_same_v<T, double>)
    return LittleEndian(std::bit_cast<std::uint64_t>(value));
  else
    return LittleEndian(value);
}

// Counterpart of PlainOf; T must be the type that was written, since the bytes carry no type mark.
// typeName only serves the error message.
template <class T>
T ValueOf(const LumCrypto::Bytes& bytes, const char* typeName) {
  if constexpr (std::is_same_v<T, float>)
    return std::bit_cast<float>(ReadLittleEndian<std::uint32_t>(bytes, typeName));
  else if constexpr (std::is_same_v<T, double>)
    return std::bit_cast<double>(ReadLittleEndian<std::uint64_t>(bytes, typeName));
  else
    return ReadLittleEndian<T>(bytes, typeName);
}

// Composite values go through decimal text, so they keep just the digits FormatG7 writes, unlike
// the bit-exact EncryptFloat. The four parts 1, 0.5, 0 and 1 give "1,0.5,0,1".
std::string Join(std::initializer_list<float> parts, char separator = ',') {
  std::string out;
  for (const float f : parts) {
    if (!out.empty()) out += separator;
    out += NumberFormat::FormatG7(f);
  }
  return out;
}

// Gives one part more than there are separators, empty parts included: "1,,2" has three parts, and
// an empty text has one empty part. The parts are views into the caller's text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// An empty part is handed to ParseSingle like any other; the throw happens when that reports
// failure, so no default number slips in for text that cannot be parsed.
float ParseComponent(std::string_view part) {
  float value = 0;
  if (!NumberFormat::ParseSingle(part, value))
    throw HuntGame::FormatError("not a number: \"" + std::string(part) + "\"");
  return value;
}

// The decrypted text of a composite value. Transforms with zero padding leave NULs behind the text; they
// are padding, not part of the last number.
std::string CompositeText(std::string_view input, const CipherTransform& decryptor) {
  // Trimming comes before splitting, because the padding would otherwise stick to the last
  // component and reach the number parser with it.
  std::string text = FromBytes(Decrypt(input, decryptor));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// `out` needs room for as many floats as there are parts, so callers check the count first. If a
// part fails to parse, the earlier elements have already been written.
void ParseFloats(const std::vector<std::string_view>& parts, float* out) {
  for (std::size_t i = 0; i < parts.size(); ++i) out[i] = ParseComponent(parts[i]);
}

// Each part of `text` split at ',' as floats, when there are exactly `count`.
bool ParseFloats(std::string_view text, std::size_t count, float* out) {
  const auto parts = Split(text, ',');
  // Checked before anything is written, which keeps a text with too many parts from running past
  // the caller's fixed array. On false, `out` is untouched and must not be read.
  if (parts.size() != count) return false;
  ParseFloats(parts, out);
  return true;
}

// Both directions come through here, so the same password, salt, key size and IV give a matching
// pair. With zero padding, a 5-byte text fills one 16-byte block and decrypts to those 5 bytes
// followed by 11 NULs.
CipherTransform CreateAesTransform(std::string_view password, int keySize, std::string_view salt,
                                   std::string_view rgbIV, ECipherDirection direction) {
  // Key size and IV are checked before the derivation, so bad arguments are not found only after
  // its 1,000 rounds.
  EvpHelpers::CheckAesKey(keySize);
  EvpHelpers::CheckAesIv(rgbIV.size());
  auto key = EvpHelpers::Pbkdf2(EvpHelpers::AsBytes(password), EvpHelpers::AsBytes(salt), kPbkdf2Iterations,
                                static_cast<std::size_t>(keySize), "SHA1");
  return CipherTransform(EAesMode::Cbc, EAesPadding::Zeros, std::move(key), ToBytes(rgbIV), direction);
}

}  // namespace

// The static local is built on first use, so a call made while other globals are still being
// initialised finds a ready cache. Before Configure, the settings are those of a
// default-constructed LumCryptoSettings.
LumCrypto::Cache& LumCrypto::State() {
  static Cache cache;
  return cache;
}

void LumCrypto::Configure(const LumCryptoSettings& settings) {
  // Comes before the assignment, so a rejected IV leaves both the old settings and the old
  // transforms in use.
  EvpHelpers::CheckAesIv(settings.aesRgbIvKey.size());
  // The empty entries matter as much as the settings: a transform kept from before would go on
  // using the old password. References to cached transforms taken before this call are no longer
  // valid after it.
  State() = Cache{settings, {}, {}, {}, {}, {}};
}

// Refers into the cache, so the text behind the reference changes with the next Configure; copy it
// to keep the old value.
const std::string& LumCrypto::defaultPassword() { return State().settings.defaultPassword; }

// ---- digests

std::string LumCrypto::MD5(std::string_view input) { return EvpHelpers::ToHex(EvpHelpers::Md5(EvpHelpers::AsBytes(input))); }

std::string LumCrypto::MD5(const Bytes& inputBytes) { return EvpHelpers::ToHex(EvpHelpers::Md5(inputBytes)); }

std::string LumCrypto::MD5FromFilePath(const std::string& filePath) {
  // With an error code, a missing path is reported through the returned status instead of an
  // exception. The code itself is not read, because the status type already tells the cases apart.
  std::error_code ec;
  // A folder is no file either.
  const auto status = std::filesystem::status(filePath, ec);
  if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return "";
  return EvpHelpers::ToHex(EvpHelpers::DigestFile("MD5", filePath));
}

// The helper takes the key first, the reverse of this signature; swapping the two would give a
// different digest. The final true selects the upper-case digits, which the MD5 forms do not ask
// for.
std::string LumCrypto::SHA256(std::string_view input, std::string_view key) {
  return EvpHelpers::ToHex(EvpHelpers::HmacSha256(EvpHelpers::AsBytes(key), EvpHelpers::AsBytes(input)), true);
}

// Keyed as well, so the result is not the plain SHA-256 of the input and changes when Configure
// sets another default password.
std::string LumCrypto::SHA256(std::string_view input) { return SHA256(input, defaultPassword()); }

// ---- transforms

RijndaelCipher LumCrypto::CreateSimpleRijndael(std::string_view password) {
  // The key is as long as the password in UTF-16 units, not in UTF-8 bytes. An accented letter
  // such as é counts as one '?', and a character stored as a surrogate pair as two.
  Bytes key;
  // One byte per UTF-16 unit, as an ASCII encoder does: anything outside ASCII becomes '?'.
  for (const char16_t unit : HuntGame::Utf16::FromUtf8(password))
    key.push_back(unit < 0x80 ? static_cast<std::uint8_t>(unit) : static_cast<std::uint8_t>('?'));
  // ECB uses no IV, hence the empty last argument.
  return RijndaelCipher(EAesMode::Ecb, EAesPadding::Pkcs7, std::move(key), {});
}

// A failed creation throws before the cache is filled, so the next use tries again.
const RijndaelCipher& LumCrypto::defaultRijndael() {
  Cache& s = State();
  if (!s.defaultRijndael) s.defaultRijndael.emplace(CreateSimpleRijndael(s.settings.defaultPassword));
  return *s.defaultRijndael;
}

// Built from the same cached cipher as defaultDecryptor(), so the two cannot end up with different
// keys. The first call may fill two cache entries: the cipher, then this transform.
const CipherTransform& LumCrypto::defaultEncryptor() {
  Cache& s = State();
  if (!s.defaultEncryptor) s.defaultEncryptor.emplace(defaultRijndael().CreateEncryptor());
  return *s.defaultEncryptor;
}

const CipherTransform& LumCrypto::defaultDecryptor() {
  Cache& s = State();
  if (!s.defaultDecryptor) s.defaultDecryptor.emplace(defaultRijndael().CreateDecryptor());
  return *s.defaultDecryptor;
}

// Caching spares the key derivation on later calls. The decryptor is a separate entry with its own
// derivation, so a program that only encrypts never pays for it.
const CipherTransform& LumCrypto::aesEncryptor() {
  Cache& s = State();
  if (!s.aesEncryptor)
    s.aesEncryptor.emplace(CreateAESEncryptor(s.settings.defaultPassword, AES_KEY_SIZE, s.settings.aesSaltKey,
                                              s.settings.aesRgbIvKey));
  return *s.aesEncryptor;
}

// Uses exactly the settings and key size of aesEncryptor(); a change to one has to be made in the
// other, or the default byte forms stop reading each other's output.
const CipherTransform& LumCrypto::aesDecryptor() {
  Cache& s = State();
  if (!s.aesDecryptor)
    s.aesDecryptor.emplace(CreateAESDecryptor(s.settings.defaultPassword, AES_KEY_SIZE, s.settings.aesSaltKey,
                                              s.settings.aesRgbIvKey));
  return *s.aesDecryptor;
}

CipherTransform LumCrypto::CreateAESEncryptor(std::string_view password, int keySize, std::string_view salt,
                                              std::string_view rgbIV) {
  return CreateAesTransform(password, keySize, salt, rgbIV, ECipherDirection::Encrypt);
}

CipherTransform LumCrypto::CreateAESDecryptor(std::string_view password, int keySize, std::string_view salt,
                                              std::string_view rgbIV) {
  return CreateAesTransform(password, keySize, salt, rgbIV, ECipherDirection::Decrypt);
}

// ---- value ciphers

std::string LumCrypto::EncryptString(std::string_view input, const CipherTransform& encryptor) {
  return Encrypt(ToBytes(input), encryptor);
}
std::string LumCrypto::EncryptString(std::string_view input) { return EncryptString(input, defaultEncryptor()); }
std::string LumCrypto::DecryptString(std::string_view input, const CipherTransform& decryptor) {
  // Trailing NULs stay, unlike in CompositeText, as they may belong to the text. With a
  // zero-padding transform, "abc" comes back as 16 bytes, 13 of them NUL.
  return FromBytes(Decrypt(input, decryptor));
}
std::string LumCrypto::DecryptString(std::string_view input) { return DecryptString(input, defaultDecryptor()); }

std::string LumCrypto::EncryptBool(bool input, const CipherTransform& encryptor) {
  // A bool is one plain byte, 0 or 1, written without PlainOf because make_unsigned does not
  // accept bool.
  return Encrypt(Bytes{static_cast<std::uint8_t>(input ? 1 : 0)}, encryptor);
}
std::string LumCrypto::EncryptBool(bool input) { return EncryptBool(input, defaultEncryptor()); }
bool LumCrypto::DecryptBool(std::string_view input, const CipherTransform& decryptor) {
  // Read as a byte for the same reason; a nonzero first byte counts as true, not just 1.
  return ValueOf<std::uint8_t>(Decrypt(input, decryptor), "Bool") != 0;
}
bool LumCrypto::DecryptBool(std::string_view input) { return DecryptBool(input, defaultDecryptor()); }

// Handles a single UTF-16 unit, stored as two bytes: 'A' becomes 41 00. A character that needs a
// surrogate pair takes two calls.
std::string LumCrypto::EncryptChar(char16_t input, const CipherTransform& encryptor) {
  return Encrypt(PlainOf(static_cast<std::uint16_t>(input)), encryptor);
}
std::string LumCrypto::EncryptChar(char16_t input) { return EncryptChar(input, defaultEncryptor()); }
char16_t LumCrypto::DecryptChar(std::string_view input, const CipherTransform& decryptor) {
  return static_cast<char16_t>(ValueOf<std::uint16_t>(Decrypt(input, decryptor), "Char"));
}
char16_t LumCrypto::DecryptChar(std::string_view input) { return DecryptChar(input, defaultDecryptor()); }

// Defines the four members of one scalar type: encrypt and decrypt, each with a given or the
// default transform. Name is pasted into the method names and quoted for the error text, while
// Type sets the byte width. Width is the only check: text from EncryptLong given to DecryptInt
// yields the low four bytes without an error, whereas an EncryptInt text is too short for
// DecryptLong under the default transforms.
#define LUMCRYPTO_SCALAR(Name, Type)                                                                 \
  std::string LumCrypto::Encrypt##Name(Type input, const CipherTransform& encryptor) {               \
    return Encrypt(PlainOf(input), encryptor);                                                       \
  }                                                                                                  \
  std::string LumCrypto::Encrypt##Name(Type input) { return Encrypt##Name(input, defaultEncryptor()); } \
  Type LumCrypto::Decrypt##Name(std::string_view input, const CipherTransform& decryptor) {         \
    return ValueOf<Type>(Decrypt(input, decryptor), #Name);                                          \
  }                                                                                                  \
  Type LumCrypto::Decrypt##Name(std::string_view input) { return Decrypt##Name(input, defaultDecryptor()); }

// Each type here must match the header's declarations of the same Name; a new scalar needs its
// four declarations there as well.
LUMCRYPTO_SCALAR(Short, std::int16_t)
LUMCRYPTO_SCALAR(Int, std::int32_t)
LUMCRYPTO_SCALAR(Long, std::int64_t)
LUMCRYPTO_SCALAR(Float, float)
LUMCRYPTO_SCALAR(Double, double)
#undef LUMCRYPTO_SCALAR

std::string LumCrypto::EncryptColor(const engine::Color& input, const CipherTransform& encryptor) {
  // The order r, g, b, a is the stored format, and DecryptColor relies on it by position.
  return EncryptString(Join({input.r, input.g, input.b, input.a}), encryptor);
}
std::string LumCrypto::EncryptColor(const engine::Color& input) { return EncryptColor(input, defaultEncryptor()); }
engine::Color LumCrypto::DecryptColor(std::string_view input, const CipherTransform& decryptor) {
  const std::string text = CompositeText(input, decryptor);
  float v[4];
  // The array is filled only when this succeeds, so the early return also keeps uninitialised
  // floats from being used.
  if (!ParseFloats(text, 4, v)) {
    engine::Debug::LogWarning("Invalid color string: " + text);
    return engine::Color();
  }
  return engine::Color(v[0], v[1], v[2], v[3]);
}
engine::Color LumCrypto::DecryptColor(std::string_view input) { return DecryptColor(input, defaultDecryptor()); }

std::string LumCrypto::EncryptVector2(const engine::Vector2& input, const CipherTransform& encryptor) {
  return EncryptString(Join({input.x, input.y}), encryptor);
}
std::string LumCrypto::EncryptVector2(const engine::Vector2& input) { return EncryptVector2(input, defaultEncryptor()); }
engine::Vector2 LumCrypto::DecryptVector2(std::string_view input, const CipherTransform& decryptor) {
  const std::string text = CompositeText(input, decryptor);
  float v[2];
  if (!ParseFloats(text, 2, v)) {
    engine::Debug::LogWarning("Invalid vector2 string: " + text);
    return engine::Vector2();
  }
  return engine::Vector2(v[0], v[1]);
}
engine::Vector2 LumCrypto::DecryptVector2(std::string_view input) { return DecryptVector2(input, defaultDecryptor()); }

std::string LumCrypto::EncryptVector3(const engine::Vector3& input, const CipherTransform& encryptor) {
  return EncryptString(Join({input.x, input.y, input.z}), encryptor);
}
std::string LumCrypto::EncryptVector3(const engine::Vector3& input) { return EncryptVector3(input, defaultEncryptor()); }
engine::Vector3 LumCrypto::DecryptVector3(std::string_view input, const CipherTransform& decryptor) {
  const std::string text = CompositeText(input, decryptor);
  float v[3];
  if (!ParseFloats(text, 3, v)) {
    engine::Debug::LogWarning("Invalid vector3 string: " + text);
    return engine::Vector3();
  }
  return engine::Vector3(v[0], v[1], v[2]);
}
engine::Vector3 LumCrypto::DecryptVector3(std::string_view input) { return DecryptVector3(input, defaultDecryptor()); }

std::string LumCrypto::EncryptRect(const engine::Rect& input, const CipherTransform& encryptor) {
  return EncryptString(Join({input.x, input.y, input.width, input.height}), encryptor);
}
std::string LumCrypto::EncryptRect(const engine::Rect& input) { return EncryptRect(input, defaultEncryptor()); }
engine::Rect LumCrypto::DecryptRect(std::string_view input, const CipherTransform& decryptor) {
  const std::string text = CompositeText(input, decryptor);
  float v[4];
  if (!ParseFloats(text, 4, v)) {
    engine::Debug::LogWarning("Invalid rect string: " + text);
    return engine::Rect();
  }
  // The four numbers are position and then size, in the order EncryptRect writes them, not two
  // opposite corners.
  return engine::Rect(engine::Vector2(v[0], v[1]), engine::Vector2(v[2], v[3]));
}
engine::Rect LumCrypto::DecryptRect(std::string_view input) { return DecryptRect(input, defaultDecryptor()); }

std::string LumCrypto::EncryptBounds(const engine::Bounds& input, const CipherTransform& encryptor) {
  // The stored half is the full size, which is also what DecryptBounds passes to the constructor.
  // A box at the origin with sides 2, 4 and 6 is written as "0,0,0;2,4,6".
  const engine::Vector3 size = input.size();
  return EncryptString(Join({input.center.x, input.center.y, input.center.z}) + ";" + Join({size.x, size.y, size.z}),
                       encryptor);
}
std::string LumCrypto::EncryptBounds(const engine::Bounds& input) { return EncryptBounds(input, defaultEncryptor()); }
engine::Bounds LumCrypto::DecryptBounds(std::string_view input, const CipherTransform& decryptor) {
  const std::string text = CompositeText(input, decryptor);
  const auto halves = Split(text, ';');
  std::vector<std::string_view> center, size;
  // With any other number of halves, both lists stay empty and fail the count check below, so all
  // malformed shapes share one warning and one result.
  if (halves.size() == 2) {
    center = Split(halves[0], ',');
    size = Split(halves[1], ',');
  }
  if (center.size() != 3 || size.size() != 3) {
    engine::Debug::LogWarning("Invalid bounds string: " + text);
    return engine::Bounds();
  }
  float c[3], s[3];
  // Parsing waits until both counts are known to be 3, because ParseFloats writes as many elements
  // as it gets parts.
  ParseFloats(center, c);
  ParseFloats(size, s);
  return engine::Bounds(engine::Vector3(c[0], c[1], c[2]), engine::Vector3(s[0], s[1], s[2]));
}
engine::Bounds LumCrypto::DecryptBounds(std::string_view input) { return DecryptBounds(input, defaultDecryptor()); }

// ---- AES of texts and bytes

std::string LumCrypto::EncryptByAES(const Bytes& value, std::string_view password) {
  // Only the password varies; salt and IV come from the current settings, so the reader needs the
  // same settings as well as the same password.
  const LumCryptoSettings& s = State().settings;
  return Encrypt(value, CreateAESEncryptor(password, AES_KEY_SIZE, s.aesSaltKey, s.aesRgbIvKey));
}
std::string LumCrypto::EncryptByAES(std::string_view value, std::string_view password) {
  return EncryptByAES(ToBytes(value), password);
}
std::string LumCrypto::EncryptByAES(std::string_view value) { return EncryptByAES(value, defaultPassword()); }
// Derives from the same inputs as the form with defaultPassword(), so both produce the same text;
// this one just reuses the cached key.
std::string LumCrypto::EncryptByAES(const Bytes& value) { return Encrypt(value, aesEncryptor()); }

std::string LumCrypto::DecryptByAES(const Bytes& value, std::string_view password) {
  const LumCryptoSettings& s = State().settings;
  // The temporary decryptor lives until the end of the statement, and the returned string owns its
  // characters, so nothing refers back to it.
  return FromBytes(CreateAESDecryptor(password, AES_KEY_SIZE, s.aesSaltKey, s.aesRgbIvKey).TransformFinalBlock(value));
}
std::string LumCrypto::DecryptByAES(std::string_view value, std::string_view password) {
  // Decoded here so that the byte form sees raw cipher bytes; passing it the characters of the
  // Base64 text would decrypt the wrong data.
  return DecryptByAES(Base64::Decode(value), password);
}
std::string LumCrypto::DecryptByAES(std::string_view value) { return DecryptByAES(value, defaultPassword()); }
std::string LumCrypto::DecryptByAES(const Bytes& value) { return FromBytes(aesDecryptor().TransformFinalBlock(value)); }

// ---- encodings

std::string LumCrypto::EncodeByBase64(std::string_view value) { return Base64::Encode(value); }

std::string LumCrypto::DecodeByBase64(std::string_view value) { return FromBytes(Base64::Decode(value)); }

// Stepping by two from index 1 visits whole pairs only: "abcde" becomes "badce", and texts of zero
// or one unit are left alone.
void LumCrypto::ReverseChars(std::u16string& chars) {
  for (std::size_t i = 1; i < chars.size(); i += 2) std::swap(chars[i - 1], chars[i]);
}

std::u16string LumCrypto::ReverseString(std::u16string_view value) {
  std::u16string chars(value);
  ReverseChars(chars);
  return chars;
}

// "Hi" is "SGk=" in Base64 and leaves as "GS=k". The padding sign moves too, so the result is not
// valid Base64 until the pairs are swapped back.
std::string LumCrypto::EncryptByB64Reverse(std::string_view value) {
  // Base64 is ASCII, so its UTF-16 units are its bytes.
  std::string text = EncodeByBase64(value);
  for (std::size_t i = 1; i < text.size(); i += 2) std::swap(text[i - 1], text[i]);
  return text;
}

std::string LumCrypto::DecryptByB64Reverse(std::string_view value) {
  // The same swap undoes itself, and it must come before the Base64 decoding. Going through UTF-16
  // swaps whole units, so bytes of a non-ASCII character in the input are not torn apart.
  return DecodeByBase64(HuntGame::Utf16::ToUtf8(ReverseString(HuntGame::Utf16::FromUtf8(value))));
}

LumCrypto::Bytes& LumCrypto::XOR(Bytes& bytes, const Bytes& key) {
  // Tested before the key, so empty data with an empty key is accepted and returned as it is.
  if (bytes.empty()) return bytes;
  // An empty key would make the modulo below divide by zero.
  if (key.empty()) throw std::out_of_range("XOR key is empty");
  // The key repeats over longer data: 01 02 03 with key FF 0F gives FE 0D FC, and a second pass
  // with the same key restores it.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
  return bytes;
}

std::string LumCrypto::EncryptByB64XOR(std::string_view value, std::string_view key) {
  Bytes bytes = ToBytes(value);
  // XOR changes `bytes` in place and returns the same object, so it needs a named buffer. The
  // mixed bytes need not be valid text, which is why Base64 comes last.
  return Base64::Encode(XOR(bytes, ToBytes(key)));
}
std::string LumCrypto::EncryptByB64XOR(std::string_view value) { return EncryptByB64XOR(value, defaultPassword()); }

std::string LumCrypto::DecryptByB64XOR(std::string_view value, std::string_view key) {
  // Base64 has to come off first, since the key was applied to the bytes beneath it; key position
  // 0 then meets the first original byte again.
  Bytes bytes = Base64::Decode(value);
  return FromBytes(XOR(bytes, ToBytes(key)));
}
std::string LumCrypto::DecryptByB64XOR(std::string_view value) { return DecryptByB64XOR(value, defaultPassword()); }

}  // namespace ServiceKit
