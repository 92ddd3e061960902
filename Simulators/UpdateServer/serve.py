"""serve.py ADDRESS USER PASSWORD

Serves the folder "root" of the current folder over FTP, and returns as soon as the server listens in the background.
Beside "root" it leaves the files "port", "pid" and "commands", to which each command line is added as it arrives.
"""
import os
import sys
from pathlib import Path

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

address, user, password = sys.argv[1:]
commands = open("commands", "w", buffering=1)


class RecordingHandler(FTPHandler):
    authorizer = DummyAuthorizer()
    auth_failed_timeout = 0.001

    def pre_process_command(self, line, cmd, arg):
        print(line, file=commands)
        super().pre_process_command(line, cmd, arg)


RecordingHandler.authorizer.add_user(user, password, "root", perm="elradfmw")
server = FTPServer((address, 0), RecordingHandler)
Path("port").write_text(str(server.address[1]))
if pid := os.fork():
    Path("pid").write_text(str(pid))
    os._exit(0)
server.serve_forever()
