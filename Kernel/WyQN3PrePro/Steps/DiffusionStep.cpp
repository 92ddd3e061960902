#include "DiffusionStep.h"

#include "Log.h"

#include <algorithm>
#include <array>
#include <vector>

// Diffusing a line means solving a tridiagonal system, a chain of divisions in which each waits for the one before.
// Several lines are therefore solved side by side, one in each lane, which the compiler turns into vector
// instructions. Every lane does exactly the arithmetic that a line solved alone would, so the bits are the same.

namespace omvi::prepro
{
namespace
{

// Wide enough to use whole cache lines of each row, and few enough rows for the processor to follow them all.
constexpr size_t kColumnsAtOnce = 32;
constexpr size_t kRowsAtOnce = 8;

template <size_t kLanes>
class LineSolver
{
public:
    using Lanes = std::array<float, kLanes>;

    LineSolver(size_t length, float timeStep) : m_equations(length), m_timeStep{timeStep} {}

    /// `weightAt` and `pixelAt` give, and `store` takes, the value of (lane, position).
    void Solve(auto weightAt, auto pixelAt, auto store)
    {
        Eliminate(weightAt, pixelAt);
        SubstituteBack(store);
    }

private:
    /// The system is symmetric: `upper` is also the entry below the diagonal in the next equation.
    struct Equation
    {
        Lanes diagonal;
        Lanes upper;
        Lanes right;
    };

    static Lanes Gather(auto valueAt, size_t position)
    {
        Lanes values;
        for (size_t lane = 0; lane < kLanes; ++lane)
            values[lane] = valueAt(lane, position);
        return values;
    }

    void Eliminate(auto weightAt, auto pixelAt)
    {
        const size_t last = m_equations.size() - 1;
        Equation previous{};
        previous.diagonal.fill(1);
        Lanes weight = Gather(weightAt, 0);
        for (size_t position = 0; position <= last; ++position)
        {
            const Lanes pixel = Gather(pixelAt, position);
            const Lanes nextWeight = Gather(weightAt, std::min(position + 1, last));
            const float timeStep = position < last ? m_timeStep : 0; // nothing flows over the line's end
            Equation& equation = m_equations[position];
#pragma GCC unroll 1
            for (size_t lane = 0; lane < kLanes; ++lane)
            {
                const float flow = (weight[lane] + nextWeight[lane]) * timeStep;
                const float lower = previous.upper[lane];
                const float factor = lower / previous.diagonal[lane];
                equation.diagonal[lane] = previous.diagonal[lane] = (1 - lower + flow) - factor * lower;
                equation.right[lane] = previous.right[lane] = pixel[lane] - factor * previous.right[lane];
                equation.upper[lane] = previous.upper[lane] = -flow;
                weight[lane] = nextWeight[lane];
            }
        }
    }

    void SubstituteBack(auto store) const
    {
        Lanes solution{};
        for (size_t position = m_equations.size(); position-- > 0;)
        {
            const Equation& equation = m_equations[position];
#pragma GCC unroll 1
            for (size_t lane = 0; lane < kLanes; ++lane)
                solution[lane] =
                    (equation.right[lane] - solution[lane] * equation.upper[lane]) / equation.diagonal[lane];
            for (size_t lane = 0; lane < kLanes; ++lane)
                store(lane, position, solution[lane]);
        }
    }

    std::vector<Equation> m_equations;
    float m_timeStep;
};

/// Calls `solveFrom(solver, firstLine)` for groups of lines, and then for each line that is left over.
template <size_t kLanes>
void ForEachLineGroup(size_t lineCount, size_t length, float timeStep, auto solveFrom)
{
    size_t line = 0;
    for (LineSolver<kLanes> solver{length, timeStep}; line + kLanes <= lineCount; line += kLanes)
        solveFrom(solver, line);
    for (LineSolver<1> solver{length, timeStep}; line < lineCount; ++line)
        solveFrom(solver, line);
}

uint16_t ToPixel(float value)
{
    return static_cast<uint16_t>(static_cast<int32_t>(value));
}

void DiffuseColumns(Image16 image, Image16 result, CImageView<float> weights, float timeStep)
{
    ForEachLineGroup<kColumnsAtOnce>(image.width, image.height, timeStep, [=](auto& solver, size_t left) {
        solver.Solve([=](size_t lane, size_t y) { return weights.At(left + lane, y); },
                     [=](size_t lane, size_t y) { return image.At(left + lane, y); },
                     [=](size_t lane, size_t y, float value) { result.At(left + lane, y) = ToPixel(value); });
    });
}

void DiffuseRowsAndMerge(Image16 image, Image16 diffusedColumns, CImageView<float> weights, float timeStep)
{
    ForEachLineGroup<kRowsAtOnce>(image.height, image.width, timeStep, [=](auto& solver, size_t top) {
        solver.Solve([=](size_t lane, size_t x) { return weights.At(x, top + lane); },
                     [=](size_t lane, size_t x) { return image.At(x, top + lane); },
                     [=](size_t lane, size_t x, float value) {
                         image.At(x, top + lane) = ToPixel((diffusedColumns.At(x, top + lane) + value) * 0.5f);
                     });
    });
}

} // namespace

void AOSDiffusionFilterStep(Image16 image, Image16 work, CImageView<float> weights, float timeStep)
{
    const CStepTimer timer{"AOSDiffusionFilterStep"};
    DiffuseColumns(image, work, weights, timeStep);
    DiffuseRowsAndMerge(image, work, weights, timeStep);
}

} // namespace omvi::prepro
