{ fpc_numbers.pas: prints how Free Pascal writes, rounds, formats and reads numbers, for the C++ tests to match.
  Usage: fpc_numbers <values> <tokens> <numbers table> <readln table> <temporary file> }
program fpc_numbers;
{$mode objfpc}{$H+}
uses sysutils, math;

var
  fs: TFormatSettings;

procedure WriteNumbers(const inName, outName: string);
var
  fin, fout: text;
  line: string;
  bits: qword;
  d: double;
  code: integer;
  r: int64;
begin
  assign(fin, inName); reset(fin);
  assign(fout, outName); rewrite(fout);
  writeln(fout, '# hex bits|Write(double)|Write(single)|Write(extended)|Round|FormatFloat 0|0.0|0.00|0.000');
  while not eof(fin) do begin
    readln(fin, line);
    line := trim(line);
    if (line = '') or (line[1] = '#') then continue;
    val('$' + line, bits, code);
    move(bits, d, 8);
    write(fout, line, '|', d, '|', single(d), '|', extended(d), '|');
    if (not IsNan(d)) and (abs(d) < 4e9) then begin
      r := Round(d);
      if (r >= -2147483648) and (r <= 2147483647) then write(fout, r) else write(fout, '-');
    end else
      write(fout, '-');
    writeln(fout, '|', FormatFloat('0', d, fs), '|', FormatFloat('0.0', d, fs), '|', FormatFloat('0.00', d, fs),
      '|', FormatFloat('0.000', d, fs));
  end;
  close(fin); close(fout);
end;

procedure ReadTokens(const inName, outName, tmpName: string);
var
  fin, fout, t: text;
  line: string;
  d: double;
  i: int64;
  bits: qword;
  res: integer;
begin
  assign(fin, inName); reset(fin);
  assign(fout, outName); rewrite(fout);
  writeln(fout, '# line|Readln(double) as hex bits or E<code>|Readln(int64) or E<code>');
  while not eof(fin) do begin
    readln(fin, line);
    if (line = '') or (line[1] = '#') then continue;
    assign(t, tmpName); rewrite(t); writeln(t, line); close(t);
    write(fout, line, '|');
    reset(t);
    {$I-} readln(t, d); {$I+}
    res := IOResult;
    close(t);
    if res = 0 then begin
      move(d, bits, 8);
      write(fout, IntToHex(bits, 16));
    end else
      write(fout, 'E', res);
    write(fout, '|');
    reset(t);
    {$I-} readln(t, i); {$I+}
    res := IOResult;
    close(t);
    if res = 0 then writeln(fout, i) else writeln(fout, 'E', res);
  end;
  close(fin); close(fout);
  erase(t);
end;

begin
  SetExceptionMask([exInvalidOp, exDenormalized, exZeroDivide, exOverflow, exUnderflow, exPrecision]);
  fs := DefaultFormatSettings;
  fs.DecimalSeparator := '.';
  fs.ThousandSeparator := #0;
  WriteNumbers(ParamStr(1), ParamStr(3));
  ReadTokens(ParamStr(2), ParamStr(4), ParamStr(5));
end.
