/*
 * Declares a throwing helper that never returns to its caller.
 */
#pragma once
[[noreturn]] void AfxThrowUserException();
