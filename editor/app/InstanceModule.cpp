/*
 * Starts the shared editor program with the settings of InstanceEditor.
 */
#include "editor/shell/StartUp.h"

int main(int argc, char** argv) { return tq::editor::EditorMain(tq::editor::InstanceEditor(), argc, argv); }
