#include "Update/OfferView.h"

#include "Messages.h"
#include "Resource.h"

#include "Platform/Module.h"

namespace omvi
{
namespace
{

constexpr int kIconSize = 16;

// The places in the two image lists.
constexpr int kRootImage = 0;
constexpr int kChildImage = 1;
constexpr int kUpgradeImage = 0;
constexpr int kUnchangedImage = 1;
constexpr int kDowngradeImage = 2;

struct Column
{
    UINT textId;
    int widthPercent;
};

constexpr Column kColumns[] = {{IDS_COLUMN_COMPONENT, 40}, {IDS_COLUMN_INSTALLED, 30}, {IDS_COLUMN_TARGET, 30}};

ImageList MakeImageList(std::initializer_list<int> iconIds)
{
    ImageList images{ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 0, 1)};
    for (const int id : iconIds)
    {
        const IconHandle icon{
            static_cast<HICON>(LoadImageA(ThisModule(), MAKEINTRESOURCEA(id), IMAGE_ICON, kIconSize, kIconSize, 0))};
        ImageList_AddIcon(images.Get(), icon.Get());
    }
    return images;
}

/// The controls take a text that they only read as `char*`.
char* Writable(const std::string& text)
{
    return const_cast<char*>(text.c_str());
}

} // namespace

void OfferView::Attach(HWND tree, HWND list)
{
    m_tree = tree;
    m_list = list;
    m_treeImages = MakeImageList({IDI_VERSION, IDI_COMPONENT});
    m_listImages = MakeImageList({IDI_UPGRADE, IDI_UNCHANGED, IDI_DOWNGRADE});
    TreeView_SetImageList(tree, m_treeImages.Get(), TVSIL_NORMAL);
    ListView_SetImageList(list, m_listImages.Get(), LVSIL_SMALL);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);

    RECT area{};
    GetClientRect(list, &area);
    const int width = area.right - GetSystemMetrics(SM_CXVSCROLL);
    for (int index = 0; const Column& column : kColumns)
    {
        const std::string title = Text(column.textId);
        const LVCOLUMNA header{
            .mask = LVCF_WIDTH | LVCF_TEXT, .cx = width * column.widthPercent / 100, .pszText = Writable(title)};
        ListView_InsertColumn(list, index++, &header);
    }
}

void OfferView::DisplayMainVersions(const CSWUpdateMainVersions& versions)
{
    m_rootsAreComponents = false;
    if (versions.empty())
        AddItem(TVI_ROOT, Text(IDS_NO_VERSION), {});
    for (const CSWUpdateMainVersion& version : versions)
    {
        const HTREEITEM root = AddItem(TVI_ROOT, version.name, {&version, nullptr});
        for (const CSWUpdateComponent& component : version.components)
            AddItem(root, component.name, {&version, &component});
    }
    SelectFirst();
}

void OfferView::DisplayComponents(const CSWUpdateComponents& components)
{
    m_rootsAreComponents = true;
    for (const CSWUpdateComponent& component : components)
    {
        const HTREEITEM root = AddItem(TVI_ROOT, component.name, {nullptr, &component});
        for (const CSWUpdateMainVersion& version : component.versions)
            AddItem(root, version.name, {&version, &component});
    }
    SelectFirst();
}

void OfferView::Clear()
{
    m_choices.clear();
    TreeView_DeleteAllItems(m_tree);
    ListView_DeleteAllItems(m_list);
    UpdateWindow(m_tree);
    UpdateWindow(m_list);
}

OfferView::Choice OfferView::Selection() const
{
    TVITEMA item{.mask = TVIF_PARAM, .hItem = TreeView_GetSelection(m_tree)};
    if (!item.hItem || !TreeView_GetItem(m_tree, &item) || static_cast<size_t>(item.lParam) >= m_choices.size())
        return {};
    return m_choices[item.lParam];
}

void OfferView::OnSelectionChanged()
{
    ListView_DeleteAllItems(m_list);
    const auto [version, component] = Selection();
    if (component)
        AddRow(*component, version && m_rootsAreComponents ? version->name : component->targetVersion);
    else if (version)
        for (const CSWUpdateComponent& part : version->components)
            AddRow(part, part.targetVersion);
}

HTREEITEM OfferView::AddItem(HTREEITEM parent, const std::string& text, Choice choice)
{
    const int image = parent == TVI_ROOT ? kRootImage : kChildImage;
    TVINSERTSTRUCTA insertion{.hParent = parent, .hInsertAfter = TVI_LAST};
    insertion.item = {.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                      .pszText = Writable(text),
                      .iImage = image,
                      .iSelectedImage = image,
                      .lParam = std::ssize(m_choices)};
    m_choices.push_back(choice);
    return TreeView_InsertItem(m_tree, &insertion);
}

void OfferView::AddRow(const CSWUpdateComponent& component, const std::string& targetVersion)
{
    const int change = IsTargetOlder(component.installedVersion, targetVersion) ? kDowngradeImage : kUpgradeImage;
    const LVITEMA item{.mask = LVIF_TEXT | LVIF_IMAGE,
                       .iItem = ListView_GetItemCount(m_list),
                       .pszText = Writable(component.name),
                       .iImage = component.willBeUpdated ? change : kUnchangedImage};
    const int row = ListView_InsertItem(m_list, &item);
    ListView_SetItemText(m_list, row, 1, Writable(component.installedVersion));
    ListView_SetItemText(m_list, row, 2, Writable(targetVersion));
}

void OfferView::SelectFirst()
{
    TreeView_SelectItem(m_tree, TreeView_GetRoot(m_tree));
}

} // namespace omvi
