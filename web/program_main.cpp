// The main of one program of the wasm build (SUITE_PROGRAM_ENTRY, its own
// main renamed; SUITE_PROGRAM_TEXT, its name): the program's object is the
// one the page's module links too (cmake/modules/SuiteProgram.cmake), so its
// name for its messages is the module's running_program, set here.
#include "running_program.hpp"

int SUITE_PROGRAM_ENTRY();

const char* suite_web::running_program = SUITE_PROGRAM_TEXT;

int main() { return SUITE_PROGRAM_ENTRY(); }
