// Runs one program of a Linux build on many inputs in one start of the
// program (one start of qemu-user in a cross build), each run in a process
// of its own: loaded with LD_PRELOAD, this library stands in for the C
// library's __libc_start_main, which hands it the program's main; once the
// program is loaded and its static objects constructed, it forks once per
// input. Each child takes its standard streams from the input's files and
// runs main, and ends as the program would; the parent waits for it, writes
// its exit status, and at the end exits without running main.
//
//   SUITE_BATCH_MANIFEST=<manifest> LD_PRELOAD=libsuite_batch_fork.so <program> [arguments...]
//
// Each line of <manifest> is "<input> TAB <output> TAB <error> TAB <status>"
// (four paths); the status file gets the exit status, or the negative
// number of the signal that ended the run, once the run has ended
// (python/suitetools/batch_runs.py). Without SUITE_BATCH_MANIFEST the
// library does nothing.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct BatchRun {
  std::string input, output, error, status;
};

std::vector<BatchRun> read_manifest(const char* path) {
  std::vector<BatchRun> runs;
  std::FILE* manifest = std::fopen(path, "r");
  if (manifest == nullptr) {
    std::perror(path);
    std::_Exit(125);
  }
  std::string line;
  for (int c; (c = std::fgetc(manifest)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    std::vector<std::string> fields(1);
    for (char byte : line) {
      if (byte == '\t') {
        fields.emplace_back();
      } else {
        fields.back() += byte;
      }
    }
    if (fields.size() != 4) {
      std::fprintf(stderr, "%s: a line without four paths: %s\n", path, line.c_str());
      std::_Exit(125);
    }
    runs.push_back({fields[0], fields[1], fields[2], fields[3]});
    line.clear();
  }
  std::fclose(manifest);
  return runs;
}

// The descriptor `target` opened on `path`, or the child ends with 125.
void redirect(int target, const std::string& path, int flags) {
  int descriptor = open(path.c_str(), flags, 0644);
  if (descriptor < 0 || dup2(descriptor, target) < 0) {
    std::perror(path.c_str());
    std::_Exit(125);
  }
  close(descriptor);
}

void write_status(const std::string& path, int status) {
  const std::string part = path + ".part";
  std::FILE* file = std::fopen(part.c_str(), "w");
  if (file == nullptr || std::fprintf(file, "%d\n", status) < 0 || std::fclose(file) != 0 ||
      std::rename(part.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    std::_Exit(125);
  }
}

using Main = int (*)(int, char**, char**);
Main program_main = nullptr;

int run_batch(int argc, char** argv, char** environment) {
  const char* manifest = std::getenv("SUITE_BATCH_MANIFEST");
  if (manifest == nullptr) {
    return program_main(argc, argv, environment);
  }
  const std::vector<BatchRun> runs = read_manifest(manifest);
  unsetenv("SUITE_BATCH_MANIFEST");
  unsetenv("LD_PRELOAD");
  for (const BatchRun& run : runs) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      std::_Exit(125);
    }
    if (child == 0) {
      redirect(0, run.input, O_RDONLY);
      redirect(1, run.output, O_WRONLY | O_CREAT | O_TRUNC);
      redirect(2, run.error, O_WRONLY | O_CREAT | O_TRUNC);
      return program_main(argc, argv, environ);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) {
        std::perror("waitpid");
        std::_Exit(125);
      }
    }
    write_status(run.status, WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
  }
  std::_Exit(0);
}

}  // namespace

// The C library's entry, which the program's start code calls with main.
extern "C" int __libc_start_main(Main main, int argc, char** argv, Main init, void (*fini)(),
                                 void (*rtld_fini)(), void* stack_end) {
  using StartMain = int (*)(Main, int, char**, Main, void (*)(), void (*)(), void*);
  const auto start_main = reinterpret_cast<StartMain>(dlsym(RTLD_NEXT, "__libc_start_main"));
  program_main = main;
  return start_main(run_batch, argc, argv, init, fini, rtld_fini, stack_end);
}
