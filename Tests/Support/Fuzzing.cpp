#include "Tests/Support/Fuzzing.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

/// Makes the last argument, the corpus folder, anew with the seeds in it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::filesystem::path corpus = (*argv)[*argc - 1];
    if (corpus.extension() != ".corpus")
        return 0;
    std::filesystem::remove_all(corpus);
    std::filesystem::create_directories(corpus);
    int number = 0;
    for (const omvi::Bytes& seed : omvi::FuzzSeeds())
        std::ofstream{corpus / std::to_string(++number), std::ios::binary} << omvi::AsText(seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    omvi::Fuzz(std::as_bytes(std::span{data, size}));
    return 0;
}
