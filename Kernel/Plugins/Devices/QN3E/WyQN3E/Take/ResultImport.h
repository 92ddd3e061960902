#pragma once

#include "Control/Records.h"
#include "Take/ImageDescription.h"
#include "Take/TakeWindow.h"

#include "WyImaging.h"

namespace omvi
{

/// Makes finished images of the raw ones of a take, and hands them to whoever has asked for it: VANTIRO's exam, its
/// constancy-test window, or the OEM caller's file.
class ResultImport
{
public:
    ResultImport(const VerbContext& context, TakeWindow& window, TakeKind kind)
        : m_context{context}, m_window{window}, m_kind{kind}
    {
    }

    /// Succeeds when at least one image was handed over. The user is told of each that was not.
    HRESULT ImportResults(const std::string& folder);

    /// Of the images that went into the exam.
    const Dispatch& FirstImageWindow() const { return m_firstImageWindow; }

private:
    /// Whether that slot had an image, and it was handed over.
    bool ImportSlot(const std::string& folder, int slot);
    HRESULT PrepareImage(const std::string& rawFile, const ImageDescription& description, CWyImage& image) const;

    HRESULT HandToExam(CWyImage& image, const std::string& rawFile);
    HRESULT HandToOemCaller(CWyImage& image, const std::string& rawFile) const;
    HRESULT HandToConstancyTest(CWyImage& image, const std::string& rawFile, int slot);
    void WarnOfPoorImage(const CWyImage& image) const;

    const VerbContext& m_context;
    TakeWindow& m_window;
    TakeKind m_kind;
    Dispatch m_firstImageWindow;
};

} // namespace omvi
