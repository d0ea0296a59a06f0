#pragma once

// The cap's state during a solution (load, displacement, stiffness, load factor).
namespace zanto {

struct CapState {};

}  // namespace zanto
