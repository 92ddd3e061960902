#pragma once

#include <string>

#ifdef WyCryptFunc_EXPORTS
#define WYCRYPTFUNC_API __declspec(dllexport)
#else
#define WYCRYPTFUNC_API __declspec(dllimport)
#endif

// The download library passes the inline members on to its own users.
#ifdef WySensorDownload_EXPORTS
#define WYCRYPTFUNC_INLINE __declspec(dllexport)
#else
#define WYCRYPTFUNC_INLINE
#endif

namespace omvi
{

/// Enciphers short texts for settings files.
///
/// The stored form is hexadecimal: 16 random bytes, then the text under AES-256-CBC with PKCS #7 padding. The random
/// bytes are the initialisation vector, and the key is the SHA-256 of the pass phrase. Whoever can read the pass
/// phrase can read the text.
class CWyCryptFunc
{
public:
    WYCRYPTFUNC_INLINE explicit CWyCryptFunc(const std::string& passPhrase) : m_passPhrase{passPhrase} {}
    WYCRYPTFUNC_INLINE CWyCryptFunc(const CWyCryptFunc& other) : m_passPhrase{other.m_passPhrase} {}
    WYCRYPTFUNC_INLINE ~CWyCryptFunc() {}

    WYCRYPTFUNC_INLINE CWyCryptFunc& operator=(const CWyCryptFunc& other)
    {
        SetPassword(other.m_passPhrase);
        return *this;
    }

    WYCRYPTFUNC_INLINE void SetPassword(const std::string& passPhrase) { m_passPhrase = passPhrase; }

    /// Both give 1 and a NUL-terminated `output`. They give 0 and an empty one for a text that cannot be deciphered
    /// and for a result that does not fit.
    WYCRYPTFUNC_API int EnCryptString(const char* plain, char* output, long outputSize) const;
    WYCRYPTFUNC_API int DeCryptString(const char* stored, char* output, long outputSize) const;

private:
    std::string m_passPhrase;
};

} // namespace omvi
