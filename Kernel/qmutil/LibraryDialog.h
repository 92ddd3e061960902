#pragma once

#include "Platform/Dialog.h"

#include <initializer_list>

namespace omvi::util
{

/// A dialog of this library: centred, and in the user's language.
class LibraryDialog : public Dialog
{
protected:
    /// Without a caption, the text server's text of the template's id is taken.
    LibraryDialog(int templateId, const char* caption) : Dialog{templateId}, m_captionId{templateId}, m_caption{caption}
    {
    }

    void CenterAndTranslate(std::initializer_list<int> buttons);

private:
    int m_captionId;
    const char* m_caption;
};

} // namespace omvi::util
