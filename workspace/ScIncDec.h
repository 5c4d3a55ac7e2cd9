#pragma once

// A scoped counter guard: takes a counter its owner has just raised and lowers it again when
// the scope ends, whichever way it ends.
namespace moxworkspace::workspace {

class ScIncDec {
public:
    explicit ScIncDec(int& counter) : mCounter(counter) {}
    ~ScIncDec() { --mCounter; }
    ScIncDec(ScIncDec const&) = delete;
    ScIncDec& operator=(ScIncDec const&) = delete;

private:
    int& mCounter;
};

}  // namespace moxworkspace::workspace
