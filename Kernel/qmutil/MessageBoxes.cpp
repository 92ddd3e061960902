#include "QmUtil.h"

#include "CallerText.h"
#include "ProductInfo.h"

#include "Common/Text/TextServerClient.h"
#include "Platform/Boundary.h"
#include "Platform/Module.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr size_t kMaxResourceText = 255;

/// The name under which the text server keeps a module's texts.
std::string GetModuleKey(HMODULE module)
{
    return WithExtension(FileNameOf(ModulePath(module)), "");
}

std::string MessageText(HMODULE module, UINT id)
{
    const TextServerScope texts{GetModuleKey(module)};
    std::string text;
    return texts->GetText(text, id, kMessageText) ? text : LoadResourceText(module, id).substr(0, kMaxResourceText);
}

/// The text comes from outside, so it is never given to printf.
std::string WithArgument(std::string_view text, std::string_view argument)
{
    std::string result;
    for (bool used = false; !text.empty();)
    {
        const bool isPlace = !used && text.starts_with("%s");
        result += isPlace ? argument : text.substr(0, 1);
        text.remove_prefix(isPlace || text.starts_with("%%") ? 2 : 1);
        used = used || isPlace;
    }
    return result;
}

} // namespace

int WINAPI MyMessage(HMODULE textModule, HWND owner, UINT textId, const char* argument, const char* caption, UINT flags)
{
    return ExportBoundary(0, [&] {
        const std::string title = util::TextOf(caption).empty() ? util::ReadVersionInfo().name : caption;
        const std::string text = MessageText(textModule, textId);
        return MessageBoxA(IsWindow(owner) ? owner : nullptr, (argument ? WithArgument(text, argument) : text).c_str(),
                           title.c_str(), flags);
    });
}

BOOL WINAPI BoxInfo(HMODULE textModule, HWND owner, UINT textId, const char* caption)
{
    return MyMessage(textModule, owner, textId, nullptr, caption, MB_ICONINFORMATION | MB_OK) == IDOK;
}

BOOL WINAPI BoxWarning(HMODULE textModule, HWND owner, UINT textId, const char* caption)
{
    MyMessage(textModule, owner, textId, nullptr, caption, MB_ICONWARNING | MB_OK);
    return TRUE;
}

BOOL WINAPI BoxError(HMODULE textModule, HWND owner, UINT textId, const char* caption)
{
    return MyMessage(textModule, owner, textId, nullptr, caption, MB_ICONERROR | MB_OK) == IDOK;
}

BOOL WINAPI BoxQuestion(HMODULE textModule, HWND owner, UINT textId, const char* caption)
{
    return MyMessage(textModule, owner, textId, nullptr, caption, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

} // namespace omvi
