# Wraps Ramda's UMD build as a QML script library: the QML global object is read-only,
# so the factory fills a local exports object whose members become the library's own
# top-level names (what `import "ramda.js" as R` then offers as R.map, R.pipe, ...).
# In: INPUT (dist/ramda.js), OUTPUT (the wrapped file).
file(READ "${INPUT}" umd)
string(REGEX MATCHALL "\n  exports\\.[A-Za-z_$][A-Za-z0-9_$]* = " assignments "${umd}")
if(NOT assignments)
    message(FATAL_ERROR "no exports found in ${INPUT}")
endif()
set(names "")
foreach(assignment IN LISTS assignments)
    string(REGEX REPLACE "^\n  exports\\.([A-Za-z0-9_$]+) = $" "\\1" name "${assignment}")
    list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
set(members "")
foreach(name IN LISTS names)
    string(APPEND members "var ${name} = ramda__.${name};\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" ".pragma library\n\n"
    "var ramda__ = (function () {\n    var exports = {};\n    var module = { exports: exports };\n"
    "${umd}\n    return module.exports;\n})();\n\n${members}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
