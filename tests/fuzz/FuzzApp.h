#pragma once
class TPlatine;

namespace fuzzapp {

// The application the readers need (fonts for symbols, the class registry
// with every component class), made once.
void Start();
// The class registry with every component class (Start does it).
void RegisterEveryClass();

// A sheet with one object of every registered class, laid out in a grid; the
// seed generator writes it and the state-file target reads states into it.
void FillWithEveryClass(TPlatine &sheet);

} // namespace fuzzapp
