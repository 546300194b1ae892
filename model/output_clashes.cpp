// Refusing outputs that are an input or another output of the same run.

#include "output_clashes.h"

#include <cstdio>
#include <cstring>

#include "messages.h"
#include "names.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The status of an output, when it exists.
struct OutputStatus {
  struct stat st;
  bool bFound;
};

// Whether two outputs would be one file. Two existing files are one when
// device and inode agree; two new ones when they would be created in the
// same folder under names equal ignoring case, since the second open finds
// the file the first one created. An existing and a new one never are: the
// new one matched nothing in its folder.
bool SameOutput(const char* szPathA, const OutputStatus& a, const char* szPathB,
                const OutputStatus& b) {
  if (a.bFound || b.bFound) return a.bFound && b.bFound && SameFile(a.st, b.st);

  char szFolderA[kPathSize], szFolderB[kPathSize];
  const char* szBaseA = SplitFolder(szPathA, szFolderA, sizeof szFolderA);
  const char* szBaseB = SplitFolder(szPathB, szFolderB, sizeof szFolderB);
  if (!szBaseA || !szBaseB) return false;
  if (std::strcmp(szPathA, szPathB) == 0) return true;
  struct stat stFolderA, stFolderB;
  return stat(szFolderA, &stFolderA) == 0 && stat(szFolderB, &stFolderB) == 0 &&
         SameFile(stFolderA, stFolderB) &&
         SameNameIgnoringCase(szBaseA, szBaseB);
}

int RefuseClash(const char* szName, const char* szRole, const char* szOtherRole,
                const char* szOther) {
  std::printf(MSG_OUTPUT_CLASH, szName, szRole, szOtherRole, szOther);
  return 0;
}

}  // namespace

void InitInput(RunInput& in, const char* szName, const char* szRole,
               const char* szPath) {
  in.szName = szName;
  in.szRole = szRole;
  in.bKnown = stat(szPath, &in.st) == 0;
}

int RefuseClashes(const RunInput* inputs, int inputCount,
                  const RunOutput* outputs, int outputCount) {
  // Each output's status is asked once, or taken from ExamineOutput.
  OutputStatus status[kMaxOutputs];
  if (outputCount > kMaxOutputs) outputCount = kMaxOutputs;
  for (int i = 0; i < outputCount; ++i) {
    const OutputFile& out = *outputs[i].out;
    if (out.bExamined) {
      // What ExamineOutput found there.
      status[i].bFound = out.foundMode != 0;
      status[i].st.st_dev = static_cast<dev_t>(out.foundDevice);
      status[i].st.st_ino = static_cast<ino_t>(out.foundInode);
    } else {
      status[i].bFound = stat(outputs[i].szPath, &status[i].st) == 0;
    }
  }
  for (int i = 0; i < outputCount; ++i) {
    const RunOutput& o = outputs[i];
    for (int k = 0; k < inputCount; ++k) {
      if (inputs[k].bKnown && status[i].bFound &&
          SameFile(inputs[k].st, status[i].st))
        return RefuseClash(o.out->szName, o.out->szRole, inputs[k].szRole,
                           inputs[k].szName);
    }
  }
  for (int i = 1; i < outputCount; ++i) {
    for (int j = 0; j < i; ++j) {
      if (SameOutput(outputs[i].szPath, status[i], outputs[j].szPath,
                     status[j]))
        return RefuseClash(outputs[i].out->szName, outputs[i].out->szRole,
                           outputs[j].out->szRole, outputs[j].out->szName);
    }
  }
  return 1;
}
