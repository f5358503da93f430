/*
 * Checks the JSON save store against the bytes on disk: a 16-byte head, then the JSON text
 * encrypted with AES-256-ECB under the SHA-256 of the configured salt. The tests call OpenSSL
 * themselves to decrypt what the store wrote and to make files for it to load. Most of them save
 * through one store and open another on the same path, so the values have to come from the file.
 * SaveSettings is shared state, and a test that changes the salt has to put it back before it
 * opens good files again.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "save/AtomicFile.h"
#include "save/SaveCoreJson.h"

namespace {

using HuntGame::ESaveErrorKind;
using HuntGame::SaveCoreJson;
using HuntGame::SaveError;
using HuntGame::SaveSettings;
using savetest::ReadBytes;

// The 32-byte digest is exactly the key length that AES-256 takes.
std::vector<std::uint8_t> Sha256(const std::string& text) {
  std::vector<std::uint8_t> digest(32);
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr), 1);
  return digest;
}

// Decrypts the file body with OpenSSL directly, so the test does not share the store's code.
std::string DecryptBody(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& key) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // EVP_DecryptUpdate may need up to one block more room than its input, hence the extra 16 bytes.
  std::vector<std::uint8_t> out(file.size() + 16);
  int n1 = 0, n2 = 0;
  bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key.data(), nullptr) == 1 &&
            EVP_DecryptUpdate(ctx, out.data(), &n1, file.data() + 16, static_cast<int>(file.size() - 16)) == 1 &&
            EVP_DecryptFinal_ex(ctx, out.data() + n1, &n2) == 1;
  EVP_CIPHER_CTX_free(ctx);
  EXPECT_TRUE(ok);
  // Final strips the padding, so n1 + n2 is the plain length and the rest of the buffer is cut
  // off.
  return std::string(out.begin(), out.begin() + n1 + n2);
}

class SaveCoreJsonTest : public savetest::SaveFixture {
 protected:
  std::filesystem::path file() const { return File("savefile_json.dat"); }
  // Gives a new store on the same path at each call, so calling it again tests loading.
  std::unique_ptr<SaveCoreJson> Open() {
    auto store = std::make_unique<SaveCoreJson>();
    store->Init("savefile_json.dat", std::nullopt);
    return store;
  }
};

TEST_F(SaveCoreJsonTest, FileLayoutDecryptsWithTheSaltAlone) {
  auto store = Open();
  // Init on a missing file creates nothing; the file appears with the first save.
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_EQ(store->GetInt("a", 3), 3);
  store->SaveInt("a", 5);
  store->SaveFloat("f", 0.1f);
  store->SaveDouble("d", 0.25);
  store->SaveLong("l", 1234567890123);
  store->SaveString("s", "x\"y 猎");

  const auto bytes = ReadBytes(file());
  ASSERT_GT(bytes.size(), 16u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "R2Ivod.V004DATA:");
  EXPECT_EQ((bytes.size() - 16) % 16, 0u);
  // The float 0.1f is expected as 0.1, not as the longer digits it has when widened to double. The
  // quote in the string is escaped, and the non-ASCII character stays as plain UTF-8.
  EXPECT_EQ(DecryptBody(bytes, Sha256(SaveSettings::Current().JsonSalt)),
            R"({"savesOfInt":[{"name":"a","value":5}],"savesOfFloat":[{"name":"f","value":0.1}],)"
            R"("savesOfDouble":[{"name":"d","value":0.25}],"savesOfLong":[{"name":"l","value":1234567890123}],)"
            R"("savesOfString":[{"name":"s","value":"x\"y 猎"}]})");
  EXPECT_EQ(store->GetSaveDataRaw(), bytes);
}

TEST_F(SaveCoreJsonTest, RoundTripKeepsValuesBitExactAndKeyOrder) {
  std::mt19937 rng(7);
  // Edge values: the smallest subnormal, the largest finite value, a negative zero, and 2^24 + 1,
  // which a float already rounds to 16777216.
  std::vector<float> floats = {0.1f, 1e-45f, 3.4028235e38f, -0.0f, 16777217.0f};
  std::vector<double> doubles = {0.1, 5e-324, 1.7976931348623157e308, 1.0 / 3};
  for (int i = 0; i < 200; ++i) {
    // The masks clear the lowest exponent bit, bit 23 of a float and bit 52 of a double. The
    // exponent can then never be all ones, so no infinity or NaN is drawn.
    floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng()) & 0xFF7FFFFFu));
    doubles.push_back(std::bit_cast<double>((std::uint64_t{rng()} << 32 | rng()) & 0xFFEFFFFFFFFFFFFFull));
  }
  {
    auto store = Open();
    store->SaveString("z", "last");
    store->SaveString("a", std::nullopt);
    // No save follows each Cache call; the SaveInt at the end of the block is the last write, and
    // the reopened store must hold all of these values.
    for (std::size_t i = 0; i < floats.size(); ++i) store->CacheFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < doubles.size(); ++i) store->CacheDouble("d" + std::to_string(i), doubles[i]);
    store->CacheLong("l", INT64_MIN);
    store->SaveInt("i", INT32_MIN);
  }
  auto store = Open();
  // Bit patterns are compared because -0.0f == 0.0f would hide a lost sign. The default of 1 makes
  // a missing key show up as a mismatch.
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i), 1)),
              std::bit_cast<std::uint32_t>(floats[i]));
  for (std::size_t i = 0; i < doubles.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(store->GetDouble("d" + std::to_string(i), 1)),
              std::bit_cast<std::uint64_t>(doubles[i]));
  EXPECT_EQ(store->GetLong("l", 0), INT64_MIN);
  EXPECT_EQ(store->GetInt("i", 0), INT32_MIN);
  EXPECT_EQ(store->GetString("a", "d"), std::nullopt);
  store->SaveString("m", "middle");
  const std::string json = store->ToJsonText();
  // The order is that of first saving, z, a, m, not the alphabet. Since m is added after the
  // reload, this also shows that loading kept the order.
  EXPECT_LT(json.find(R"("name":"z")"), json.find(R"("name":"a")"));
  EXPECT_LT(json.find(R"("name":"a")"), json.find(R"("name":"m")"));
  EXPECT_NE(json.find(R"({"name":"a","value":null})"), std::string::npos);
}

TEST_F(SaveCoreJsonTest, DamagedFilesFailInit) {
  {
    auto store = Open();
    store->SaveInt("a", 1);
  }
  const auto good = ReadBytes(file());

  SaveSettings other = SaveSettings::Current();
  other.JsonSalt = "AnotherSalt014";
  SaveSettings::Configure(other);
  try {
    Open();
    FAIL() << "opened with the wrong salt";
  } catch (const SaveError& e) {
    EXPECT_EQ(e.kind(), ESaveErrorKind::Cipher);
  }
  // A failed open must leave the file as it was, or a wrong salt would cost the player the save.
  EXPECT_EQ(ReadBytes(file()), good);
  // The salt goes back first, as the opens below would otherwise fail for the wrong reason.
  SaveSettings::Configure(SaveSettings::Defaults());

  // Another head with a good body loads: the head is not compared.
  auto otherHead = good;
  std::fill(otherHead.begin(), otherHead.begin() + 16, 'x');
  savetest::WriteBytes(file(), otherHead);
  EXPECT_EQ(Open()->GetInt("a", 0), 1);

  // Ten bytes do not even fill the 16-byte head.
  savetest::WriteBytes(file(), std::vector<std::uint8_t>(good.begin(), good.begin() + 10));
  EXPECT_THROW(Open(), SaveError);
  // One byte less leaves a body that is no longer a multiple of the 16-byte block.
  savetest::WriteBytes(file(), std::vector<std::uint8_t>(good.begin(), good.end() - 1));
  EXPECT_THROW(Open(), SaveError);
}

TEST_F(SaveCoreJsonTest, LoadRulesForForeignJson) {
  // Writes a loadable file around any JSON text: encrypted under the current salt, with 16 filler
  // bytes as head.
  auto encrypt = [&](const std::string& json) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<std::uint8_t> out(json.size() + 32);
    int n1 = 0, n2 = 0;
    const auto key = Sha256(SaveSettings::Current().JsonSalt);
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key.data(), nullptr);
    EVP_EncryptUpdate(ctx, out.data(), &n1, reinterpret_cast<const unsigned char*>(json.data()), static_cast<int>(json.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n1 + n2));
    out.insert(out.begin(), 16, 'h');
    const std::vector<std::uint8_t>& file = out;
    savetest::WriteBytes(this->file(), file);
  };

  encrypt(R"({"savesOfLong":[{"name":"x","value":9}]})");
  auto store = Open();
  EXPECT_EQ(store->GetLong("x", 0), 9);  // absent arrays load empty
  EXPECT_EQ(store->GetInt("x", -1), -1);

  // A name that occurs twice in one array is refused instead of letting the last one win.
  encrypt(R"({"savesOfInt":[{"name":"x","value":1},{"name":"x","value":2}]})");
  EXPECT_THROW(Open(), SaveError);
  encrypt(R"([1,2])");
  EXPECT_THROW(Open(), SaveError);
}

TEST_F(SaveCoreJsonTest, WillClearStartsEmptyAndKeepsTheFileUntilTheNextWrite) {
  {
    auto store = Open();
    store->SaveInt("a", 1);
  }
  const auto before = ReadBytes(file());
  SaveCoreJson store;
  // The flag is set before Init because Init is what acts on it.
  store.SetWillClear(true);
  store.Init("savefile_json.dat", std::nullopt);
  EXPECT_EQ(store.GetInt("a", 0), 0);
  EXPECT_EQ(ReadBytes(file()), before);
  store.SaveInt("b", 2);
  // The next save writes the whole store, so the old "a" is gone from the file as well.
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("a", 0), 0);
  EXPECT_EQ(reopened->GetInt("b", 0), 2);
}

TEST_F(SaveCoreJsonTest, FailedWriteLeavesTheOldFileWhole) {
  auto store = Open();
  store->SaveInt("a", 1);
  const auto before = ReadBytes(file());
  // A directory in the place of the temporary file makes the write fail before the real file is
  // touched.
  std::filesystem::create_directory(HuntGame::AtomicFile::TemporaryPathOf(file()));
  EXPECT_THROW(store->SaveInt("a", 2), SaveError);
  EXPECT_EQ(ReadBytes(file()), before);
  std::filesystem::remove(HuntGame::AtomicFile::TemporaryPathOf(file()));
  EXPECT_EQ(Open()->GetInt("a", 0), 1);

  bool called = false;
  store->CloseAndDispose([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_THROW(store->ConvertToCacheFormat(), SaveError);
}

}  // namespace
