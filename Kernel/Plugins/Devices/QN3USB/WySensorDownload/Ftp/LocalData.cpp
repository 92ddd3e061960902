#include "LocalData.h"

namespace omvi::ftp
{

void LocalFile::Write(ByteView block)
{
    m_file.Write(block);
    m_written += block.size();
    if (m_progressWindow)
        SendMessageA(m_progressWindow, kProgressMessage, 0, static_cast<LPARAM>(m_written));
}

size_t LocalStream::Read(std::span<std::byte> block)
{
    m_stream.read(reinterpret_cast<char*>(block.data()), std::ssize(block));
    if (m_stream.bad() || (m_stream.fail() && !m_stream.eof()))
        throw std::runtime_error{"Cannot read the local data"};
    return static_cast<size_t>(m_stream.gcount());
}

void LocalStream::Write(ByteView block)
{
    if (!m_stream.write(AsText(block).data(), std::ssize(block)))
        throw std::runtime_error{"Cannot write the local data"};
}

} // namespace omvi::ftp
