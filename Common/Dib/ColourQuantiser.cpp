#include "Common/Dib/ColourQuantiser.h"

#include <algorithm>
#include <memory>

namespace omvi
{
namespace
{

constexpr size_t kPixelSize = 3;

/// Sorts colours by one bit of red, green and blue per level, and merges the finest branches to stay within a palette.
class Octree
{
public:
    void Add(PaletteEntry colour)
    {
        Node* node = &Grow(m_root, 0);
        for (int level = 0; !node->isLeaf; ++level)
            node = &Grow(node->children[Branch(colour, level)], level + 1);
        node->sums += {1, colour.red, colour.green, colour.blue};

        while (m_leafCount > kGreyPalette.size())
            MergeDeepest();
    }

    Palette ToPalette() const
    {
        std::vector<PaletteEntry> colours;
        Collect(m_root.get(), colours);
        Palette palette;
        std::ranges::copy(colours, palette.begin());
        return palette;
    }

private:
    static constexpr int kLeafLevel = 8;

    struct Sums
    {
        uint64_t pixels = 0, red = 0, green = 0, blue = 0;

        void operator+=(const Sums& other)
        {
            *this = {pixels + other.pixels, red + other.red, green + other.green, blue + other.blue};
        }

        PaletteEntry Average() const
        {
            const auto mean = [this](uint64_t sum) { return static_cast<uint8_t>(sum / pixels); };
            return {mean(blue), mean(green), mean(red)};
        }
    };

    struct Node
    {
        bool isLeaf = false;
        Sums sums;
        std::array<std::unique_ptr<Node>, 8> children;
    };

    static size_t Branch(PaletteEntry colour, int level)
    {
        const auto bit = [level](uint8_t component) { return (component >> (7 - level)) & 1u; };
        return bit(colour.red) * 4 + bit(colour.green) * 2 + bit(colour.blue);
    }

    static void Collect(const Node* node, std::vector<PaletteEntry>& colours)
    {
        if (!node)
            return;
        if (node->isLeaf)
            colours.push_back(node->sums.Average());
        for (const auto& child : node->children)
            Collect(child.get(), colours);
    }

    Node& Grow(std::unique_ptr<Node>& place, int level)
    {
        if (!place)
        {
            place = std::make_unique<Node>();
            place->isLeaf = level == kLeafLevel;
            if (place->isLeaf)
                ++m_leafCount;
            else
                m_innerNodes[level].push_back(place.get());
        }
        return *place;
    }

    /// The newest inner node of the deepest level has only leaves below it, and becomes their sum.
    void MergeDeepest()
    {
        auto& nodes = *std::find_if(m_innerNodes.rbegin(), m_innerNodes.rend(), [](auto& n) { return !n.empty(); });
        Node& node = *nodes.back();
        nodes.pop_back();
        for (auto& child : node.children)
        {
            if (!child)
                continue;
            node.sums += child->sums;
            child.reset();
            --m_leafCount;
        }
        node.isLeaf = true;
        ++m_leafCount;
    }

    std::unique_ptr<Node> m_root;
    std::array<std::vector<Node*>, kLeafLevel> m_innerNodes;
    size_t m_leafCount = 0;
};

PaletteEntry PixelAt(ByteView pixels, size_t index)
{
    const ByteView pixel = pixels.subspan(index * kPixelSize, kPixelSize);
    return {static_cast<uint8_t>(pixel[0]), static_cast<uint8_t>(pixel[1]), static_cast<uint8_t>(pixel[2])};
}

std::byte NearestEntry(const Palette& palette, PaletteEntry colour)
{
    const auto distance = [colour](PaletteEntry entry) {
        const int red = entry.red - colour.red, green = entry.green - colour.green, blue = entry.blue - colour.blue;
        return red * red + green * green + blue * blue;
    };
    return static_cast<std::byte>(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

} // namespace

QuantisedPixels QuantiseColours(ByteView pixels)
{
    const size_t count = pixels.size() / kPixelSize;
    Octree tree;
    for (size_t i = 0; i < count; ++i)
        tree.Add(PixelAt(pixels, i));

    QuantisedPixels result{tree.ToPalette(), Bytes(count)};
    for (size_t i = 0; i < count; ++i)
        result.indices[i] = NearestEntry(result.palette, PixelAt(pixels, i));
    return result;
}

} // namespace omvi
