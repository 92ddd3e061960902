#include "LibraryDialog.h"

#include "QmUtil.h"

#include "Common/Text/TextServerClient.h"

namespace omvi::util
{

void LibraryDialog::CenterAndTranslate(std::initializer_list<int> buttons)
{
    CenterWindow(Window());
    const TextServerScope texts{"QMUTIL"};
    if (m_caption)
        SetCaption(m_caption);
    else
        texts->TranslateWindow(Window(), m_captionId, kCaptionText);
    for (const int button : buttons)
        texts->TranslateControl(Item(button), kMessageText);
}

} // namespace omvi::util
