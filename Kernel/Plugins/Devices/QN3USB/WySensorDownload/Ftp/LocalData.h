#pragma once

#include "Platform/File.h"

#include <iostream>

namespace omvi::ftp
{

/// Sent to a progress window after each block of a download, with the number of bytes so far in `lParam`.
inline constexpr UINT kProgressMessage = WM_USER + 100;

/// The local end of a transfer. A failure throws `std::runtime_error`.
class LocalData
{
public:
    virtual ~LocalData() = default;

    /// Returns how much was read: 0 at the end.
    virtual size_t Read(std::span<std::byte> block) = 0;
    virtual void Write(ByteView block) = 0;
};

class LocalFile final : public LocalData
{
public:
    explicit LocalFile(File& file, HWND progressWindow = nullptr) : m_file{file}, m_progressWindow{progressWindow} {}

    size_t Read(std::span<std::byte> block) override { return m_file.Read(block); }
    void Write(ByteView block) override;

private:
    File& m_file;
    HWND m_progressWindow;
    size_t m_written = 0;
};

class LocalStream final : public LocalData
{
public:
    explicit LocalStream(std::iostream& stream) : m_stream{stream} {}

    size_t Read(std::span<std::byte> block) override;
    void Write(ByteView block) override;

private:
    std::iostream& m_stream;
};

} // namespace omvi::ftp
