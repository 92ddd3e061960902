#include "ProgramList.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"
#include "Platform/Variant.h"
#include "Platform/Xml.h"

#include "CommandText.h"
#include "ShellFolders.h"

#include <shlwapi.h>

namespace omvi::discstart
{
namespace
{

constexpr std::string_view kParentFolder = "..\\";

/// A failure that is worth its message.
struct CleanUpFailure
{
    std::string message;
};

bool IsOnSearchPath(const std::string& program)
{
    const std::string folder = FolderOf(program);
    const char* extraFolders[] = {FolderExists(folder) ? folder.c_str() : nullptr, nullptr};
    char name[MAX_PATH]{};
    FileNameOf(program).copy(name, sizeof name - 1);
    return PathFindOnPathA(name, extraFolders);
}

bool ExistsAbove(std::string_view program, const std::string& listPath)
{
    std::string base = listPath.substr(0, listPath.rfind('\\'));
    for (; program.starts_with(kParentFolder); program.remove_prefix(kParentFolder.size()))
    {
        const size_t last = base.rfind('\\');
        if (last == 0 || last == base.npos)
            return false;
        base.erase(last);
    }
    return PathFileExistsA((base + '\\').append(program).c_str());
}

ComPtr<IXMLDOMDocument2> Load(const std::string& path)
{
    ComPtr<IXMLDOMDocument2> document;
    try
    {
        document = CreateXmlDocument();
    }
    catch (const ComError&)
    {
        throw CleanUpFailure{"Could not create instance DOMDocument40"};
    }
    Check(document->put_preserveWhiteSpace(VARIANT_FALSE));
    if (!LoadXmlFile(*document.Get(), path))
        throw CleanUpFailure{"Could not load xml file " + path};
    return document;
}

bool RemoveIfGone(IXMLDOMNode& item, const std::string& listPath)
{
    ComPtr<IXMLDOMNode> commandNode;
    if (Check(item.selectSingleNode(ToBstr("CMDLINE"), commandNode.GetAddressOf())) != S_OK)
        return false;
    _bstr_t command;
    Check(commandNode->get_text(command.GetAddress()));
    if (ProgramExists(FromBstr(command), listPath))
        return false;
    ComPtr<IXMLDOMNode> parent;
    ComPtr<IXMLDOMNode> removed;
    Check(item.get_parentNode(parent.GetAddressOf()));
    Check(parent->removeChild(&item, removed.GetAddressOf()));
    return true;
}

} // namespace

bool CleanUpVantiroMgr(const std::string& path)
try
{
    if (!EqualsIgnoreCase(FileNameOf(path), "zeduz.xml"))
        return false;
    const ComPtr<IXMLDOMDocument2> document = Load(path);
    ComPtr<IXMLDOMNodeList> items;
    Check(document->selectNodes(ToBstr("//ITEMS/ITEM"), items.GetAddressOf()));
    bool changed = false;
    for (ComPtr<IXMLDOMNode> item; Check(items->nextNode(item.ReleaseAndGetAddressOf())) == S_OK;)
        changed |= RemoveIfGone(*item.Get(), path);
    if (changed)
        SaveXmlFile(*document.Get(), path);
    return changed;
}
catch (const CleanUpFailure& failure)
{
    OutputDebugStringA(("Exception occured in CleanUpVantiroMgr(): " + failure.message).c_str());
    return false;
}
catch (const std::exception&)
{
    OutputDebugStringA("Exception occured in CleanUpVantiroMgr()");
    return false;
}

bool ProgramExists(const std::string& command, const std::string& listPath)
{
    std::string program = StripArguments(PathOfUrl(command));
    if (program.starts_with('"') && program.ends_with('"'))
        program = Trim(program, "\"");
    if (program.empty())
        return false;
    return program.starts_with(kParentFolder) ? ExistsAbove(program, listPath) : IsOnSearchPath(program);
}

} // namespace omvi::discstart
