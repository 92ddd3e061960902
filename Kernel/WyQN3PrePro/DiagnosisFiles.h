#pragma once

#include "Common/Image/Take.h"

#include "ExpTransfer.h"
#include "ImageData.h"
#include "Settings.h"

namespace omvi::prepro
{

/// The files that document one take, as far as the settings ask for them. A failure to write one is only logged.
class DiagnosisFiles
{
public:
    /// Writes no file at all.
    DiagnosisFiles() = default;

    /// Takes the next running number and creates the folder.
    explicit DiagnosisFiles(const CPreProSettings& settings);

    /// The unprocessed image with all that a replay needs. Without twelve bits the pixels come packed as bytes.
    void SaveRaw(const QN3IMAGEDATA& record, const tagTAKE& take, bool twelveBits) const;
    void SaveLUT(const CExpTransfer& transfer) const;
    void SaveFinishedTake(const tagTAKE& take) const;

    /// The take as the caller has worked on it since; false when no file was written.
    bool SaveCallersTake(const tagTAKE* take) const;

private:
    uint32_t m_saveFlags = 0;
    std::string m_nameStart;
};

} // namespace omvi::prepro
