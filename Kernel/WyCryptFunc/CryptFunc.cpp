#include "WyCryptFunc.h"

#include "Platform/Boundary.h"
#include "Platform/Bytes.h"
#include "Platform/Owner.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"

#include <wincrypt.h>

#include <charconv>
#include <optional>

namespace omvi
{
namespace
{

constexpr size_t kBlockSize = 16;

using Buffer = std::vector<BYTE>;

void Check(BOOL result)
{
    if (!result)
        ThrowLastError("The cipher failed");
}

void ReleaseProvider(HCRYPTPROV provider)
{
    CryptReleaseContext(provider, 0);
}

void DestroyHash(HCRYPTHASH hash)
{
    CryptDestroyHash(hash);
}

void DestroyKey(HCRYPTKEY key)
{
    CryptDestroyKey(key);
}

class Cipher
{
public:
    explicit Cipher(const std::string& passPhrase)
    {
        Check(CryptAcquireContextA(m_provider.Receive(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT));
        Owner<HCRYPTHASH, DestroyHash> hash;
        Check(CryptCreateHash(m_provider.Get(), CALG_SHA_256, 0, 0, hash.Receive()));
        Check(CryptHashData(hash.Get(), reinterpret_cast<const BYTE*>(passPhrase.data()),
                            static_cast<DWORD>(passPhrase.size()), 0));
        Check(CryptDeriveKey(m_provider.Get(), CALG_AES_256, hash.Get(), 0, m_key.Receive()));
    }

    Buffer Encipher(std::string_view plain) const
    {
        Buffer stored(kBlockSize);
        Check(CryptGenRandom(m_provider.Get(), kBlockSize, stored.data()));
        Check(CryptSetKeyParam(m_key.Get(), KP_IV, stored.data(), 0));

        stored.insert(stored.end(), plain.begin(), plain.end());
        auto size = static_cast<DWORD>(plain.size());
        const DWORD room = size + kBlockSize;
        stored.resize(kBlockSize + room);
        Check(CryptEncrypt(m_key.Get(), 0, TRUE, 0, &stored[kBlockSize], &size, room));
        stored.resize(kBlockSize + size);
        return stored;
    }

    std::string Decipher(Buffer stored) const
    {
        if (stored.size() <= kBlockSize || stored.size() % kBlockSize != 0)
            throw std::invalid_argument{"not an enciphered text"};
        Check(CryptSetKeyParam(m_key.Get(), KP_IV, stored.data(), 0));
        BYTE* text = &stored[kBlockSize];
        auto size = static_cast<DWORD>(stored.size() - kBlockSize);
        Check(CryptDecrypt(m_key.Get(), 0, TRUE, 0, text, &size));
        return {text, text + size};
    }

private:
    Owner<HCRYPTPROV, ReleaseProvider> m_provider;
    Owner<HCRYPTKEY, DestroyKey> m_key;
};

std::string ToHex(const Buffer& bytes)
{
    std::string hex;
    for (const BYTE byte : bytes)
        hex += Format("%02x", byte);
    return hex;
}

Buffer FromHex(std::string_view hex)
{
    Buffer bytes;
    for (; !hex.empty(); hex.remove_prefix(2))
        if (hex.size() < 2 ||
            std::from_chars(hex.data(), hex.data() + 2, bytes.emplace_back(), 16).ptr != hex.data() + 2)
            throw std::invalid_argument{"not hexadecimal"};
    return bytes;
}

template <class Convert>
int ConvertInto(const char* input, char* output, long outputSize, Convert convert)
{
    if (!output || outputSize <= 0)
        return 0;
    const std::span field{output, static_cast<size_t>(outputSize)};
    const auto text =
        ExportBoundary(std::optional<std::string>{}, [&] { return input ? std::optional{convert()} : std::nullopt; });
    const bool fits = text && text->size() < field.size();
    SetFieldText(field, fits ? *text : "");
    return fits;
}

} // namespace

int CWyCryptFunc::EnCryptString(const char* plain, char* output, long outputSize) const
{
    return ConvertInto(plain, output, outputSize, [&] { return ToHex(Cipher{m_passPhrase}.Encipher(plain)); });
}

int CWyCryptFunc::DeCryptString(const char* stored, char* output, long outputSize) const
{
    return ConvertInto(stored, output, outputSize, [&] { return Cipher{m_passPhrase}.Decipher(FromHex(stored)); });
}

} // namespace omvi
