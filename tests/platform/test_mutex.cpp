// Named mutexes across two processes of the program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/win32.h"

namespace {

// Checks that a named mutex is one object shared by name, first through two handles in one process
// and then between this process and a forked child. The process id in the name keeps simultaneous
// runs apart. Two pipes set the order: the child reports that it holds a handle, and later waits
// to be let go.
std::string unique_name(const char* tag) { return std::string("Morvel-test-") + tag + "-" + std::to_string(getpid()); }

}  // namespace

TEST(Mutex, SecondCreateInProcessSeesTheFirst) {
  std::string name = unique_name("inproc");
  HANDLE a = CreateMutexA(nullptr, FALSE, name.c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE b = CreateMutexA(nullptr, FALSE, name.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(WaitForSingleObject(b, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(a));  // one object behind both handles
  EXPECT_FALSE(ReleaseMutex(a));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  CloseHandle(a);
  CloseHandle(b);
  EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, name.c_str()), nullptr);
}

TEST(Mutex, NameIsSeenByAnotherProcessAndGoesWithIt) {
  // Built before the fork, so both processes use the parent's id in the name.
  std::string name = unique_name("twoproc");
  int ready[2], quit[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(quit), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child must drop its copy of the write end, or its read below would never see the end of
    // the pipe.
    close(quit[1]);
    HANDLE m = CreateMutexA(nullptr, FALSE, name.c_str());
    char ok = (m && GetLastError() == ERROR_SUCCESS) ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    char c;
    if (read(quit[0], &c, 1) < 0) _exit(3);
    _exit(0);  // dies holding the mutex
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  // The start-up check of a second instance.
  HANDLE mine = CreateMutexA(nullptr, FALSE, name.c_str());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(mine);
  HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
  EXPECT_NE(opened, nullptr);
  CloseHandle(opened);

  // Ends the child's read with 0 bytes. The wait below makes sure that it is gone before the name
  // is looked up again.
  close(quit[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  HANDLE again = CreateMutexA(nullptr, FALSE, name.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(again);
  close(ready[0]);
  close(ready[1]);
  close(quit[0]);
}
