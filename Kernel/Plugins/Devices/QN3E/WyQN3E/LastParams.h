#pragma once

#include "Platform/Variant.h"

#include <string>

namespace omvi
{

enum class Verb
{
    Standard,
    Acceptance,
    Constancy,
    Service,
    Oem,
    ShowLastParam,
    ShowProps,
    Template,
    Config,
    ConfigureName,
    ConfigureNetwork,
    AddNewModality,
    ShowDetails,
    ShowDetailsExt,
    SoftwareUpdate,
    DeleteModality,
};

struct CPatientData
{
    std::string lastName;
    std::string firstName;
    OleDate dateOfBirth; ///< 0 when it is not known.
    std::string externalId;
};

/// What VANTIRO asks for: its `LASTPARAM` document.
struct CLastParams
{
    /// What is missing keeps its default, so a text that is no XML asks for a standard take.
    static CLastParams Parse(const std::string& text);

    /// Whether the image goes into VANTIRO's exam.
    bool IsForExam() const { return verb == Verb::Standard || verb == Verb::Template; }
    HWND GetHostWindow() const;
    void SetRegio(const std::string& text);

    Verb verb = Verb::Standard;
    HWND window = nullptr;
    RECT windowRect{};
    bool servicePasswordChecked = false;
    CPatientData patient{{}, {}, OleDate::From({1880, 1, 0, 1, 0, 0, 0, 0}), {}};
    std::string deviceId;
    std::string takeType;
    std::string region;
    int orientation = 0;
    std::string extension; ///< The `EXTENSION` element as markup.
};

} // namespace omvi
