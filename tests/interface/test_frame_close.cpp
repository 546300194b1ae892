// The save question before changes would be lost, and closing the frame: by
// Exit, by its close button and at the end of the session.
#include "support/frame_support.h"

using namespace testsupport;

namespace {

// Scripts the answer to the save question and then checks three things: what the file holds, what
// memory and the modified flag hold, and whether the frame still exists. The tests with changes
// first call one of the two Changed helpers, which leave the flag set and the recorded boxes
// cleared, then AnswerQuestion, and only then the trigger. That trigger is QuerySaveChanges
// itself, a command, or a message to the frame, so the same rules are checked both directly and
// through the ways a user reaches them.
class FrameClose : public FrameTest {
protected:
    // A saved document RUN1.PAR, then changed in the editor.
    void ChangedTitledDocument()
    {
        // Disk keeps the first title while memory gets the changed one, so reading the file later
        // tells a save from a discard.
        WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
        Open(folder.File("RUN1.PAR"));
        ParamSet changed = ValidParams();
        changed.title = "Changed title";
        ASSERT_EQ(EditAll(changed).message, "");
        ASSERT_EQ(AppState.bModified, 1);
        // Opening and editing may have recorded boxes; dropping them makes boxes[0] the save
        // question in the tests.
        modal.Clear();
    }
    void ChangedUntitledDocument()
    {
        // New followed by the editor gives parameters without a file name, so a Yes has to go
        // through Save As.
        Command(IDM_NEW);
        ASSERT_EQ(EditAll(ValidParams()).message, "");
        ASSERT_EQ(AppState.bModified, 1);
        modal.Clear();
    }
    void AnswerQuestion(int answer)
    {
        // Only a box with exactly this style gets the scripted answer. Others, such as a write
        // error after the question, get IDOK. The answer is captured by value because the lambda
        // outlives this call.
        modal.answer = [answer](const MessageBoxSeen& b) {
            return b.style == (MB_YESNOCANCEL | MB_ICONQUESTION) ? answer : IDOK;
        };
    }
};

TEST_F(FrameClose, QuestionNamesTheParameterFile)
{
    ChangedTitledDocument();
    AnswerQuestion(IDCANCEL);
    EXPECT_EQ(QuerySaveChanges(frame), IDCANCEL);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "Save current changes to RUN1.PAR");
    EXPECT_EQ(modal.boxes[0].caption, "QuorVale");
    // MB_YESNOCANCEL is 0x03 and MB_ICONQUESTION 0x20, together 0x23.
    EXPECT_EQ(modal.boxes[0].style, 0x0023u);
    EXPECT_EQ(AppState.bModified, 1);
}

TEST_F(FrameClose, YesSavesNoDiscardsCancelKeeps)
{
    ChangedTitledDocument();
    AnswerQuestion(IDYES);
    EXPECT_EQ(QuerySaveChanges(frame), IDYES);
    EXPECT_EQ(AppState.bModified, 0);
    ParamSet changed = ValidParams();
    changed.title = "Changed title";
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), ParamFileText(changed));

    // After the save, file and memory agree. This edit sets them apart again, so that a write on
    // No would show.
    ASSERT_EQ(EditAll(ValidParams()).message, "");
    AnswerQuestion(IDNO);
    EXPECT_EQ(QuerySaveChanges(frame), IDNO);
    EXPECT_EQ(AppState.bModified, 0);
    // Nothing written: the file keeps the changed title, memory the edited values.
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), ParamFileText(changed));
    EXPECT_EQ(DocumentNow(), ValidParams());
}

TEST_F(FrameClose, UntitledQuestionEndsAfterToAndCancelledSaveAsDiscards)
{
    ChangedUntitledDocument();
    // Yes is answered, yet the result below is IDNO: a cancelled Save As counts as a discard, not
    // as a Cancel.
    AnswerQuestion(IDYES);
    // The Save As dialog of the untitled document is cancelled.
    EXPECT_EQ(QuerySaveChanges(frame), IDNO);
    ASSERT_GE(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "Save current changes to ");
    EXPECT_EQ(modal.fileDialogs, std::vector<ModalKind>{ModalKind::SaveFile});
    EXPECT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(AppState.bModified, 0);
    EXPECT_EQ(DocumentNow(), ValidParams());
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(FrameClose, NewAndOpenAskAndCancelKeepsEverything)
{
    ChangedTitledDocument();
    ParamSet before = DocumentNow();
    AnswerQuestion(IDCANCEL);
    Command(IDM_NEW);
    // A path stands ready, so an Open that went on after Cancel would have a file to load; the
    // empty fileDialogs shows the dialog is not reached.
    modal.openPaths.push_back(folder.File("RUN1.PAR"));
    Command(IDM_OPEN);
    // One question for New and one for Open.
    EXPECT_EQ(modal.boxes.size(), 2u);
    EXPECT_TRUE(modal.fileDialogs.empty());
    EXPECT_EQ(DocumentNow(), before);
    EXPECT_EQ(AppState.bModified, 1);
    EXPECT_EQ(Caption(), "QuorVale - RUN1");
}

TEST_F(FrameClose, ExitWithoutChangesClosesWithoutAsking)
{
    WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
    Open(folder.File("RUN1.PAR"));
    modal.Clear();
    Command(IDM_EXIT);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(FrameClose, ExitYesSavesAndCloses)
{
    ChangedTitledDocument();
    AnswerQuestion(IDYES);
    Command(IDM_EXIT);
    EXPECT_FALSE(IsWindow(frame));
    ParamSet changed = ValidParams();
    changed.title = "Changed title";
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), ParamFileText(changed));
}

TEST_F(FrameClose, CloseNoDiscardsAndCloses)
{
    ChangedTitledDocument();
    AnswerQuestion(IDNO);
    SendMessage(frame, WM_CLOSE, 0, 0);
    PlatformPumpMessages();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), ParamFileText(ValidParams()));
}

TEST_F(FrameClose, CloseCancelKeepsTheFrame)
{
    ChangedTitledDocument();
    AnswerQuestion(IDCANCEL);
    SendMessage(frame, WM_CLOSE, 0, 0);
    PlatformPumpMessages();
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(AppState.bModified, 1);
}

TEST_F(FrameClose, ExitYesWithCancelledSaveAsDiscardsAndCloses)
{
    ChangedUntitledDocument();
    AnswerQuestion(IDYES);
    Command(IDM_EXIT);
    EXPECT_EQ(modal.fileDialogs, std::vector<ModalKind>{ModalKind::SaveFile});
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(FrameClose, FailedSaveOnExitKeepsTheFrameAndTheChanges)
{
    ChangedTitledDocument();
    AnswerQuestion(IDYES);
    PlatformLimitFileWritesForTests(10);
    Command(IDM_EXIT);
    // The limit must be lifted before the second Exit below, which has to write the whole file.
    PlatformLimitFileWritesForTests(-1);
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{"Save current changes to RUN1.PAR",
                                                       "Cannot write to file RUN1.PAR"}));
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(AppState.bModified, 1);
    // A failed save must leave the old contents whole, not a shortened file.
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), ParamFileText(ValidParams()));
    // The next try saves and closes.
    Command(IDM_EXIT);
    EXPECT_FALSE(IsWindow(frame));
    ParamSet changed = ValidParams();
    changed.title = "Changed title";
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), ParamFileText(changed));
}

TEST_F(FrameClose, EndOfSessionIsRefusedOnCancelAndAllowedOtherwise)
{
    ChangedTitledDocument();
    AnswerQuestion(IDCANCEL);
    // Zero refuses the end of the session, any other value allows it.
    EXPECT_EQ(SendMessage(frame, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_EQ(AppState.bModified, 1);
    AnswerQuestion(IDNO);
    EXPECT_NE(SendMessage(frame, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_EQ(AppState.bModified, 0);
    // Unchanged now: the session may end without a question.
    modal.Clear();
    EXPECT_NE(SendMessage(frame, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_TRUE(modal.boxes.empty());
}

}  // namespace
