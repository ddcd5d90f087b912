#pragma once
// What the library exports: it is built with every symbol hidden but those marked so, which are
// the functions of these headers and nothing of the calendar's own code.

#define NURUKATA_API __attribute__((visibility("default")))
