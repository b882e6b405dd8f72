# Writes the commit the sources are checked out at (git rev-parse HEAD), or
# "unknown" outside a checkout or without git, into OUT, touching OUT only
# when it changes: the pages are rewritten after a new commit, and only then.
#   cmake -DGIT=<git or empty> -DSOURCE=<source tree> -DOUT=<file> -P commit.cmake
set(commit "unknown")
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE}" rev-parse HEAD RESULT_VARIABLE failed
                  OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND head)
    set(commit "${head}")
  endif()
endif()
file(WRITE "${OUT}.new" "${commit}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
