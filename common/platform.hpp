// The little the tools need to know about the system they run on. Everything that differs
// between Windows and the POSIX systems lives in platform.cpp.
#pragma once

#include <cstdio>

// Makes `console` write its bytes unchanged. On Windows a stream in text mode writes each LF as
// CR LF, which would turn the CR LF the tools write into CR CR LF; elsewhere there is nothing to
// do. The programs call this first, before anything is written.
void prepare_console(std::FILE* console);

enum class FileIdentity {
    different,  // not one file, or one of the names leads to no file
    same,       // one existing file
    unknown,    // a name that exists could not be looked up (POSIX only): they may be one file
};

// Whether both names lead to one existing file, however they are spelled: links, relative and
// absolute paths, and on Windows letter case as the file system sees it (é and É included). Names
// are taken as fopen takes them.
FileIdentity compare_file_identity(const char* first, const char* second);
