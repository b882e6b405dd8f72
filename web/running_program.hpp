// The name of the program the module is running, for the programs' messages
// on standard error: in the module every program's source is compiled with
// SUITE_PROGRAM_NAME=suite_web::running_program (this header is included
// first), so that the inline functions that write it are the same in every
// program, and the module's main sets it before it calls the program's main.
#ifndef SUITE_WEB_RUNNING_PROGRAM_HPP
#define SUITE_WEB_RUNNING_PROGRAM_HPP

namespace suite_web {
extern const char* running_program;
}

#endif
