#!/usr/bin/env python3
"""silent-proxy.py PORT_FILE TARGET_PORT MODE BYTES: a TCP proxy on loopback in front of a
print server, which goes silent once a client has sent BYTES bytes on one connection:
MODE "stall" keeps the connection open and drops every answer after that, "drop" closes
it. Connections that send less are passed on whole. MODE "substitute" passes everything
on but turns each IPP answer's successful-ok into successful-ok-ignored-or-substituted-
attributes, as printers answer that change a job's attributes. The port it listens on is
written to PORT_FILE once it listens."""
import re
import socket
import sys
import threading

port_file, target_port, mode, limit = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])


def serve(client):
    server = socket.create_connection(("127.0.0.1", target_port))
    sent = [0]
    silent = threading.Event()

    def upstream():
        try:
            while True:
                data = client.recv(65536)
                if not data:
                    break
                server.sendall(data)
                sent[0] += len(data)
                if mode != "substitute" and sent[0] >= limit and not silent.is_set():
                    silent.set()
                    if mode == "drop":
                        client.shutdown(socket.SHUT_RDWR)
                        break
        except OSError:
            pass
        finally:
            server.close()

    def downstream():
        try:
            while True:
                data = server.recv(65536)
                if not data:
                    break
                if mode == "substitute":
                    # version 2.0, status successful-ok, request id, operation attributes, charset
                    data = re.sub(rb"(\x02\x00)\x00\x00(.{4}\x01\x47)",
                                  lambda m: m.group(1) + b"\x00\x01" + m.group(2), data, flags=re.DOTALL)
                if not silent.is_set():
                    client.sendall(data)
        except OSError:
            pass
        finally:
            if mode == "drop" or not silent.is_set():
                client.close()

    threading.Thread(target=upstream, daemon=True).start()
    threading.Thread(target=downstream, daemon=True).start()


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(16)
with open(port_file + ".new", "w") as f:
    f.write(str(listener.getsockname()[1]))
import os
os.rename(port_file + ".new", port_file)
while True:
    connection, _ = listener.accept()
    serve(connection)
