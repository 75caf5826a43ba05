#pragma once
// The interchange commands of the tree popup (Copy to User, Export), set into the shell's hooks.
namespace tq::matcher {

void InstallInterchange();

}  // namespace tq::matcher
