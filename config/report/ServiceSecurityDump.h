#pragma once
// The Windows NT security of a driver service as report lines: owner,
// group, the audit and access entries. Querying the service and dumping a
// descriptor are apart, so the dump can be read on any descriptor.
#include "config/report/ReportSink.h"

// Dumps a valid descriptor, self-relative or absolute. Errors are traced and
// end the dump.
void DumpSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor, CReportSink* sink, int* lineCounter,
                            BOOL countOnly);
// Reads the service's descriptor from the service manager and dumps it.
void DispServInfo(const char* serviceName, CReportSink* sink, int* lineCounter, BOOL countOnly);
