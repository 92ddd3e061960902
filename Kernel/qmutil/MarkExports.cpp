#include "QmUtil.h"

#include "CallerText.h"
#include "ImageMark.h"
#include "ProductInfo.h"

#include "Platform/Boundary.h"
#include "Platform/Text.h"

#include <algorithm>
#include <span>

namespace omvi
{
namespace
{

using namespace util;

struct Code
{
    int value;
    std::string_view text;
};

constexpr int kNoState = 0;
constexpr int kLastState = 2;
constexpr int kUnknownState = 3;
constexpr Code kStates[] = {{kNoState, kUnsetField}, {1, "C"}, {kLastState, "M"}};

constexpr Code kOrigins[] = {{0, kUnsetField}, {1, "I"}, {3, "S"}, {4, "P"}, {5, "L"}};
constexpr int kUnknownOrigin = 2;

constexpr Code kCompressionTypes[] = {{1, "JPG"}};

std::string_view Encode(std::span<const Code> codes, int value)
{
    const auto code = std::ranges::find(codes, value, &Code::value);
    return code != codes.end() ? code->text : kUnsetField;
}

int Decode(std::span<const Code> codes, std::string_view text, int unknown)
{
    const auto code = std::ranges::find(codes, text, &Code::text);
    return code != codes.end() ? code->value : unknown;
}

bool MayChangeState(int current, int wanted)
{
    return current < kLastState && wanted != kNoState && wanted != kUnknownState;
}

std::string_view FieldOf(const char* mark, MarkField field)
{
    return ReadField(TextOf(mark), field).value_or("");
}

std::string InForm(std::string_view mark)
{
    if (const auto complete = CompleteMark(mark))
        return *complete;
    const ProductInfo product = ReadVersionInfo();
    return InitialMark(product.name, product.shortVersion);
}

/// Brings the mark into form and gives the field what `change` makes of its text, unless the mark would not fit.
template <class Change>
void ChangeField(char* mark, MarkField field, Change change)
{
    ExportBoundary([&] {
        const std::string old = InForm(TextOf(mark));
        const std::string changed = WithField(old, field, change(ReadField(old, field).value()));
        if (changed.size() < kImageMarkSize)
            StoreText(mark, changed, kImageMarkSize);
    });
}

void SetField(char* mark, MarkField field, std::string_view text)
{
    ChangeField(mark, field, [text](std::string_view) { return text; });
}

void SetNumber(char* mark, MarkField field, unsigned number)
{
    ChangeField(mark, field, [number](std::string_view) { return std::to_string(number); });
}

} // namespace

void WINAPI UTL_InitMark(char* mark)
{
    ChangeField(mark, MarkField::Logo, std::identity{});
}

BOOL WINAPI UTL_IsMarkInit(const char* mark)
{
    return IsCompleteMark(TextOf(mark));
}

void WINAPI UTL_CopyMark(const char* source, char* target, int size)
{
    lstrncpy(target, source, size);
}

void WINAPI UTL_GetDisplayMark(const char* mark, char* text, int size)
{
    ExportBoundary([&] { StoreText(text, DisplayMark(TextOf(mark)), size); });
}

void WINAPI UTL_SetLogo(char* mark, const char* logo)
{
    SetField(mark, MarkField::Logo, TextOf(logo));
}

void WINAPI UTL_GetLogo(const char* mark, char* logo, int size)
{
    StoreText(logo, FieldOf(mark, MarkField::Logo), size);
}

void WINAPI UTL_SetVersion(char* mark, const char* version)
{
    SetField(mark, MarkField::Version, TextOf(version));
}

void WINAPI UTL_GetVersion(const char* mark, char* version)
{
    StoreText(version, FieldOf(mark, MarkField::Version), kMarkVersionSize);
}

void WINAPI UTL_SetState(char* mark, int state)
{
    ChangeField(mark, MarkField::State, [state](std::string_view old) {
        return MayChangeState(Decode(kStates, old, kUnknownState), state) ? Encode(kStates, state) : old;
    });
}

void WINAPI UTL_GetState(const char* mark, int* state)
{
    Store(state, Decode(kStates, FieldOf(mark, MarkField::State), kUnknownState));
}

void WINAPI UTL_SetOrigin(char* mark, int origin)
{
    SetField(mark, MarkField::Origin, Encode(kOrigins, origin));
}

void WINAPI UTL_GetOrigin(const char* mark, int* origin)
{
    Store(origin, Decode(kOrigins, FieldOf(mark, MarkField::Origin), kUnknownOrigin));
}

void WINAPI UTL_SetCompressionType(char* mark, int type)
{
    ChangeField(mark, MarkField::CompressionType,
                [type](std::string_view old) { return old == kUnsetField ? Encode(kCompressionTypes, type) : old; });
}

void WINAPI UTL_GetCompressionType(const char* mark, int* compressed)
{
    if (const auto type = ReadField(TextOf(mark), MarkField::CompressionType))
        Store(compressed, type != kUnsetField);
}

void WINAPI UTL_SetCompressionFaktor(char* mark, WORD factor)
{
    ChangeField(mark, MarkField::CompressionFaktor, [factor](std::string_view old) {
        if (old == kUnsetField)
            return std::to_string(factor);
        return Format("<%u", std::min<unsigned>(LeadingInt(TrimLeft(old, "<")), factor));
    });
}

void WINAPI UTL_SetAOState(char* mark, WORD state)
{
    SetNumber(mark, MarkField::AOState, state);
}

void WINAPI UTL_GetAOState(const char* mark, WORD* state)
{
    Store(state, static_cast<WORD>(LeadingInt(FieldOf(mark, MarkField::AOState))));
}

void WINAPI UTL_SetLabeled(char* mark, int labeled)
{
    SetNumber(mark, MarkField::Labeled, static_cast<unsigned>(labeled));
}

void WINAPI UTL_GetLabeled(const char* mark, int* labeled)
{
    Store(labeled, FieldOf(mark, MarkField::Labeled).starts_with('1'));
}

} // namespace omvi
