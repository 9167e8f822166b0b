# SPDX-License-Identifier: MIT
# Runs one fuzz target as a regression test: a fixed number of inputs from a
# fixed seed, starting from the corpus in the tree, with anything new written
# to an emptied scratch directory.
#   cmake -DFUZZER=<exe> -DRUNS=<n> -DCORPUS=<dir> -DSCRATCH=<dir> -P RunFuzzer.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=30 -print_final_stats=1
                        ${SCRATCH} ${CORPUS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input that broke it is named above")
endif()
