# Runs the inspector as a person would: ${HALLPROTO} is the program.
function(run expected_status)
  execute_process(COMMAND ${HALLPROTO} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "hallproto ${ARGN}: status ${status}, expected ${expected_status}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_equal actual expected what)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}:\n  got      ${actual}\n  expected ${expected}")
  endif()
endfunction()

run(0 record encode "{\"5\": [\"int\", 1]}")
expect_equal("${out}" "385a0000000700050200000001" "record encode")
run(0 record decode "385a0000000700050200000001")
expect_equal("${out}" "{\"5\":[\"int\",1]}" "record decode")
run(1 record decode "385a0000000500010c0000")

# The clear ping of user 0, and the enciphered one back through decode.
run(0 frame encode --name c77 --user 0 --flag 0 --app-version 20 --record "{}")
expect_equal("${out}" "3c672e94000a00000014000000001500000015000000000000000000000003633737385a00000000" "clear c77")
run(0 frame encode --name c74 --user 1001 --flag 1 --app-version 20 --record "{\"65237\": [\"int\", 3]}"
    --key-constant 0badf00d)
set(frame "${out}")
run(0 frame decode "${frame}" --key-constant 0badf00d)
expect_equal("${out}"
  "{\"protocol_version\":10,\"app_version\":20,\"flag\":1,\"body_length\":32,\"plain_length\":28,\"user_id\":1001,\"name\":\"c74\",\"record\":{\"65237\":[\"int\",3]}}"
  "c74 decode")
run(0 frame decode "${frame}")
if(out MATCHES "\"name\":\"c74\"")
  message(FATAL_ERROR "the default constant deciphered a frame keyed with another: ${out}")
endif()
run(1 frame decode "${frame}00")
run(1 frame decode "3c672e94000c00000014000000001500000015")
run(2 frame encode --name c77 --user 0 --flag 2 --app-version 20)
run(2 frame encode --name c77 --user 0 --flag 0 --app-verison 20)
