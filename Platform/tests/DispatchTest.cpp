#include "Platform/DispatchServer.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

class Sample : public DispatchServer
{
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {1, "Name", &Sample::GetName, &Sample::SetName},
            {2, "Change", &Sample::Change},
            {3, "Fail", &Sample::Fail},
        };
        return kMembers;
    }

    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    void Fail() { throw ComError{E_ACCESSDENIED, "refused"}; }

    Scode Change(short step, long& number, std::string& text, Dispatch& object, _variant_t& any)
    {
        number += step;
        text += "!";
        object = Dispatch{this};
        any = ToVariant(AsBytes(text));
        return {S_FALSE};
    }

    std::string m_name;
};

/// Names itself as the source of what it raises, as a server with error information does.
class NamedSample : public Sample
{
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        const HRESULT status = Sample::Invoke(id, iid, locale, kind, parameters, result, exception, badArgument);
        if (status == DISP_E_EXCEPTION)
            exception->bstrSource = SysAllocString(L"Platform.Sample");
        return status;
    }
};

HRESULT FailureOf(const std::function<void()>& call)
{
    return ComBoundary([&] { return call(), S_OK; });
}

/// None when the call failed without an exception of the server's.
std::optional<std::string> RaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const DispatchException& exception)
    {
        return exception.Source() + ": " + exception.what();
    }
    catch (const ComError&)
    {
    }
    return std::nullopt;
}

TEST(Dispatch, PropertiesAndReferenceArgumentsGoBothWays)
{
    const Dispatch sample{MakeComObject<Sample>().Get()};
    sample.Put(1, 42);
    EXPECT_EQ(sample.Get<std::string>(1), "42");

    long number = 40;
    std::string text = "a";
    Dispatch object;
    _variant_t any;
    EXPECT_EQ(sample.Call<long>(2, 2, ByRef{number}, ByRef{text}, ByRef{object}, ByRef{any}), S_FALSE);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text, "a!");
    EXPECT_EQ(object.Object(), sample.Object());
    EXPECT_EQ(AsText(ArrayBytes(any)), "a!");

    object = {};
    sample.Object()->AddRef();
    EXPECT_EQ(sample.Object()->Release(), 1u);
}

TEST(Dispatch, FailuresReachTheCallerWithTheirCode)
{
    const Dispatch sample{MakeComObject<Sample>().Get()};
    EXPECT_EQ(FailureOf([&] { sample.Call(3); }), E_ACCESSDENIED);
    EXPECT_EQ(FailureOf([&] { sample.Call(4); }), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(FailureOf([&] { sample.Put(3, 1); }), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(FailureOf([&] { sample.Call(2, 1); }), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(FailureOf([&] { Dispatch{}.Call(1); }), E_POINTER);
}

TEST(Dispatch, AnExceptionOfTheServerKeepsItsSource)
{
    const Dispatch sample{MakeComObject<NamedSample>().Get()};
    EXPECT_EQ(RaisedBy([&] { sample.Call(3); }), "Platform.Sample: refused");
    EXPECT_EQ(FailureOf([&] { sample.Call(3); }), E_ACCESSDENIED);
    EXPECT_EQ(RaisedBy([&] { sample.Call(4); }), std::nullopt);
}

} // namespace
} // namespace omvi
