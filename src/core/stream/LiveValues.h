#pragma once

// A project is also written to see whether it changed since it was opened
// or saved. Values a run produces and records still carry (a device pin's
// current value) are no change of the design: while a `LiveValues::Left`
// lives on this thread, records write them as zero.
namespace LiveValues {

class Left {
public:
    Left();
    ~Left();
    Left(const Left &) = delete;
    Left &operator=(const Left &) = delete;

private:
    bool m_outer;
};

// Whether records leave their live values out now.
bool AreLeft();

} // namespace LiveValues
