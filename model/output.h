// The two writers behind WriteOutputData.
#pragma once

void WriteDataFile();    // data_file.cpp: the result data file
void WriteTextReport();  // report.cpp: the text report
