#pragma once

#include <QString>

// Where solvane-app finds its companions, whether it runs from the build folder
// (everything beside it) or installed (bin/, share/ under the prefix above libexec/).
namespace InstallPaths {

// The solvane command, as the desktop should run it (an absolute path).
QString solvaneCommand();
// The folder of the compiled translations (solvane_<language>.qm).
QString translations();
// The import process, beside this program in the build tree and installed.
QString importProgram();
// The recogniser process, beside this program like the import process.
QString recogniserProgram();

} // namespace InstallPaths
