# Every entry of a translated .ts source must be finished and not empty; an entry that keeps
# its source text (a name or a code) must say so in its comment for the translator, so that a
# copied English text cannot pass for a translation.
# In: TS_FILES (comma-separated paths).
string(REPLACE "," ";" ts_files "${TS_FILES}")
set(problems "")
foreach(ts IN LISTS ts_files)
    file(READ "${ts}" content)
    # Semicolons would split the list of messages below.
    string(REPLACE ";" "@SEMICOLON@" content "${content}")
    string(REGEX MATCHALL
        "<source>[^<]*</source>[^<]*(<extracomment>[^<]*</extracomment>[^<]*)?<translation[^>]*>[^<]*</translation>"
        messages "${content}")
    list(LENGTH messages count)
    if(count EQUAL 0)
        list(APPEND problems "${ts}: no messages found")
    endif()
    foreach(message IN LISTS messages)
        string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" source "${message}")
        string(REGEX REPLACE ".*<translation[^>]*>([^<]*)</translation>.*" "\\1" translation "${message}")
        string(REPLACE "@SEMICOLON@" "," shown "${source}")
        if(message MATCHES "type=\"unfinished\"")
            list(APPEND problems "${ts}: unfinished: ${shown}")
        elseif(translation STREQUAL "")
            list(APPEND problems "${ts}: empty translation: ${shown}")
        elseif(translation STREQUAL source AND NOT message MATCHES "<extracomment>")
            list(APPEND problems "${ts}: kept as the source without a comment saying so: ${shown}")
        endif()
    endforeach()
endforeach()
if(problems)
    string(REPLACE ";" "\n" report "${problems}")
    message(FATAL_ERROR "Translations are not finished:\n${report}")
endif()
