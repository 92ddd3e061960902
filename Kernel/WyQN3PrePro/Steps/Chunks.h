#pragma once

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

#include <optional>

// The tagged chunks that follow the pixels of a raw diagnosis file.

namespace omvi::prepro
{

enum class ChunkId : uint32_t
{
    Take = 0x300,
    ImageData = 0x70000,
};

/// Builds one chunk.
class CMemArchiveEncoder
{
public:
    explicit CMemArchiveEncoder(ChunkId id);

    template <Scalar T>
    void Append(std::type_identity_t<T> value)
    {
        m_writer.Write<T>(value);
    }

    void AppendString(std::string_view text) { m_writer.WriteText(text, text.size() + 1); }

    Bytes Finish();

private:
    ByteWriter m_writer;
};

/// Reads the fields of one chunk in the byte order of its writer. Reading past its end throws `TruncatedInput`.
class CMemArchiveDecoder
{
public:
    /// The first chunk with that id. A chunk that lies about its length ends the search.
    static std::optional<CMemArchiveDecoder> FindChunk(ByteView chunks, ChunkId id);

    template <Scalar T>
    T Read()
    {
        return m_payload.Read<T>();
    }

    std::string ReadString();

private:
    explicit CMemArchiveDecoder(ByteReader payload) : m_payload{payload} {}

    ByteReader m_payload;
};

} // namespace omvi::prepro
