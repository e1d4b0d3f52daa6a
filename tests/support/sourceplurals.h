#pragma once

// Installs the English plural forms from the build (solvane_en.qm), as solvane-app
// does at start, so that texts with a count read "1 word" and "2 words".
bool installSourcePlurals();
