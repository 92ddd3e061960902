#pragma once

#include "Update/UpdateOffer.h"

#include "Platform/Handle.h"

#include <commctrl.h>

namespace omvi
{

OMVI_OWNER(ImageList, HIMAGELIST, ImageList_Destroy);

/// The tree of what an update image offers, and beside it the list of what the selected item would change.
class OfferView
{
public:
    /// What a tree item stands for: one of the two, or a child together with its parent.
    struct Choice
    {
        const CSWUpdateMainVersion* version = nullptr;
        const CSWUpdateComponent* component = nullptr;
    };

    void Attach(HWND tree, HWND list);

    /// These keep pointers into the lists, until `Clear`.
    void DisplayMainVersions(const CSWUpdateMainVersions& versions);
    void DisplayComponents(const CSWUpdateComponents& components);
    void Clear();

    Choice Selection() const;
    void OnSelectionChanged();

private:
    HTREEITEM AddItem(HTREEITEM parent, const std::string& text, Choice choice);
    void AddRow(const CSWUpdateComponent& component, const std::string& targetVersion);
    void SelectFirst();

    HWND m_tree = nullptr;
    HWND m_list = nullptr;
    ImageList m_treeImages;
    ImageList m_listImages;
    std::vector<Choice> m_choices; ///< A tree item's data is its index here.
    bool m_rootsAreComponents = false;
};

} // namespace omvi
