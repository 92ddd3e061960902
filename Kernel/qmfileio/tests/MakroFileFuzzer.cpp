#include "Format/FileIoFailure.h"
#include "Format/MakroFile.h"
#include "Tests/Support/Fuzzing.h"

#include <algorithm>
#include <cstdlib>

namespace omvi
{

std::vector<Bytes> FuzzSeeds()
{
    const Bytes bytes(9, std::byte{'x'});
    return {EncodeMakroFile({bytes, {{1, "one", bytes}, {2, "deleted", {}}, {3, "three", bytes}}, 2, 40})};
}

/// Adding a makro to whatever is accepted must keep the content and every other makro.
void Fuzz(ByteView input)
{
    const Bytes data(5, std::byte{'y'});
    MakroFile file;
    try
    {
        file = ParseOrStartMakroFile(input);
        file.Add("new", data);
    }
    catch (const FileIoFailure&)
    {
        return;
    }
    const Bytes written = EncodeMakroFile(file);
    const MakroFile reread = ParseMakroFile(written);
    const auto same = [](const Makro& a, const Makro& b) {
        return a.name == b.name && AsText(a.data) == AsText(b.data);
    };
    if (written.size() < input.size() || AsText(reread.content) != AsText(file.content) ||
        !std::ranges::equal(reread.makros, file.makros, same))
        std::abort();
}

} // namespace omvi
