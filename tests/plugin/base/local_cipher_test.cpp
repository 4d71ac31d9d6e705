/*
 * Checks the encryption of locally kept text: AES-128 in CBC mode, filled up with zero bytes to
 * blocks of 16 and written as hex. The key is either supplied through the settings or made at
 * first use and kept with the profile. Where no lasting key can be had, the result is empty.
 */
#include "plugin/base/encoding.h"
#include "plugin/base/local_cipher.h"
#include "plugin/base/settings.h"
#include "tests/support/editor_test.h"
#include "tests/support/native.h"

namespace {

class LocalCipher : public test::EditorTest {
protected:
    void SupplyKey(const wchar_t* key)
    {
        Profile().preferences.Set(L"VelmorSign\\Settings", L"LocalKeyText", key);
    }
};

TEST_F(LocalCipher, TheStoredFormIsChainedAesUnderTheSuppliedKey)
{
    SupplyKey(L"ABCDEFGHI");
    const std::string text = "seventeen bytes!!";
    const test::Path stored = test::WriteBytes(
        m_folder / L"stored", HexDecode(CryptLocalData(kLocalEncrypt, text)).value());
    // Nine letters give 18 hex digits, and 14 zeros fill them up to the 32 of a 16-byte key. With
    // -nopad the filling stays visible: 17 bytes of text take two blocks, so 15 zero bytes follow.
    EXPECT_EQ(test::RunNative({"openssl", "aes-128-cbc", "-d", "-nopad", "-K",
                               HexEncode("ABCDEFGHI") + std::string(14, '0'), "-iv",
                               std::string(32, '0'), "-in", test::NativePath(stored)})
                  .output,
              text + std::string(15, '\0'));
}

TEST_F(LocalCipher, AKeyMadeAtFirstUseLastsAndIsNotStoredInTheClear)
{
    const std::string wholeBlock = "sixteen bytes \xC3\xA9";
    const std::string stored = CryptLocalData(kLocalEncrypt, wholeBlock);
    const std::string storedShort = CryptLocalData(kLocalEncrypt, "a");
    // 32 hex digits are 16 bytes: a text that fills its block gets no further block of padding.
    EXPECT_EQ(stored.size(), 32u);

    // The restart makes decryption depend on the key that was saved.
    RestartEditor();
    EXPECT_EQ(CryptLocalData(kLocalDecrypt, stored), wholeBlock);
    EXPECT_EQ(CryptLocalData(kLocalDecrypt, storedShort), "a");
    EXPECT_THAT(test::ReadBytes(Profile().folder / L"preferences.ini"),
                testing::Not(testing::HasSubstr(LocalKeyText())));

    m_options.profileFolder = m_folder / L"another";
    RestartEditor();
    EXPECT_NE(CryptLocalData(kLocalEncrypt, wholeBlock), stored);
}

TEST_F(LocalCipher, WithoutAKeyThatLastsNothingIsEncrypted)
{
    Profile().preferences.SetInt(L"VelmorSign", L"Log", 0);
    {
        // While the file is locked a new key cannot be saved, and text encrypted under it would be
        // lost after a restart.
        const test::FileLock lock(Profile().folder / L"preferences.ini");
        EXPECT_EQ(CryptLocalData(kLocalEncrypt, "secret"), "");
    }

    Profile().preferences.Set(L"VelmorSign", L"ProtectedLocalKey", L"AAAA");
    EXPECT_EQ(CryptLocalData(kLocalEncrypt, "secret"), "");
    // A stored key that cannot be used is not replaced by a new one.
    EXPECT_EQ(Profile().preferences.Get(L"VelmorSign", L"ProtectedLocalKey"), L"AAAA");

    SupplyKey(L"SIXTEENLETTERSXX");
    EXPECT_EQ(CryptLocalData(kLocalEncrypt, "secret"), "");
}

// The editor's ledger fails this test if a partial block reaches the cipher.
TEST_F(LocalCipher, WhatIsNotAStoredFormDecryptsToNothing)
{
    // The bad forms have an odd digit, a byte too many, a byte too few and a letter that is no hex
    // digit.
    const std::string stored = CryptLocalData(kLocalEncrypt, "secret");
    for (const std::string& bad :
         {std::string(), stored + "0", stored + "00", stored.substr(2), "G" + stored.substr(1)})
        EXPECT_EQ(CryptLocalData(kLocalDecrypt, bad), "") << bad;
    EXPECT_EQ(CryptLocalData(7, stored), "");
}

} // namespace
