                                                              Page  1 ( 2 )
                        V H F   L O G

               Contest NAC VHF   Date 1993-06-12

               ___________________________________________
               !                                         !
               ! Callsign      :   SM0XYZ                !
               ! Total points  :    32238                !
               ! QTH-loc       :   JO89XJ                !
               ! Number of QSO :       36                !
               ! Best QRB   3247 km, Stn    4X4AB(  KM72)!
               !_________________________________________!

       Name of opr  : Ann Operator , SM0XYZ
       Post address : Storgatan 1, 352 30 V„xj”
       QTH          : JO89XJ      Long.  17,55 East    Lat.   59,23 North
       Rig Tx / Rx  : IC-275 VHF
       Antenna      : 9 el Yagi

    ----------------------------------------------------------------------------
    TIME   STATION     REPORT         QTH    BAND  MODE    QRB    POINT     NOTS
    GMT      CALL    SENT    RCVD     LOC    MHz           KM          Dont fill
    ----------------------------------------------------------------------------

    12.05  SM5ABC    59      59      JO89XJ   144  SSB      0.0       1           
    12.10  OH2XYZ    599     579     KP20LE   144   CW    402.6     403           
    12.14  LA9QL     59      57      JO59JX   432  SSB    408.7     409           
    12.20  DL1ABCDEF 599     599     JO62QM   144   CW    816.8     817           
    12.31  G4ABC     59      55      IO91WM   144  SSB   1433.5    1434           
    12.33  SM3       59      59               144  SSB      0.0       0           
    12.40  OZ1X      59      59        JO55   144   FM    601.7     602           
    12.45  OK1KKK    599     599       JN79  1296   CW   1117.9    1118           
    12.50  4X4AB     599     599       KM72   144   CW   3246.5    2000           
    12.52  SP/SM0ABC 59      59        KO02   144  SSB    790.8     791           
    12.59  YU1ZZ     59      59        ZZ99   144  SSB      0.0       0           
    13.00  ES5Q      59      59      KO29XX   144  SSB    455.0     455           
    10.00  SM6AAA    59      59      JO07MM   144  SSB   1006.4    1007           
    10.01  SM6ABA    59      59      JO17MM   144  SSB    893.4     894           
    10.02  SM6ACA    59      59      JO27MM   144  SSB    781.0     781           
    10.03  SM6ADA    59      59      JO37MM   144  SSB    669.7     670           
    10.04  SM6AEA    59      59      JO47MM   144  SSB    560.3     561           
    10.05  SM6AFA    59      59      JO57MM   144  SSB    454.3     455           
    10.06  SM6AGA    59      59      JO67MM   144  SSB    354.8     355           
    10.07  SM6AHA    59      59      JO77MM   144  SSB    269.4     270           
    10.08  SM6AIA    59      59      JO87MM   144  SSB    215.6     216           
    10.09  SM6AJA    59      59      JO97MM   144  SSB    218.2     219           
    10.10  SM6AKA    59      59      JO07MM   144  SSB   1006.4    1007           
    10.11  SM6ALA    59      59      JO17MM   144  SSB    893.4     894           
    10.12  SM6AMA    59      59      JO27MM   144  SSB    781.0     781           
    10.13  SM6ANA    59      59      JO37MM   144  SSB    669.7     670           
    10.14  SM6AOA    59      59      JO47MM   144  SSB    560.3     561           
    10.15  SM6APA    59      59      JO57MM   144  SSB    454.3     455           
    10.16  SM6AQA    59      59      JO67MM   144  SSB    354.8     355           
    10.17  SM6ARA    59      59      JO77MM   144  SSB    269.4     270           
    10.18  SM6ASA    59      59      JO87MM   144  SSB    215.6     216           
    10.19  SM6ATA    59      59      JO97MM   144  SSB    218.2     219           
    10.20  SM6AUA    59      59      JO07MM   144  SSB   1006.4    1007           
    10.21  SM6AVA    59      59      JO17MM   144  SSB    893.4     894           
                                                              Page  2 ( 2 )

    ----------------------------------------------------------------------------
    TIME   STATION     REPORT         QTH    BAND  MODE    QRB    POINT     NOTS
    GMT      CALL    SENT    RCVD     LOC    MHz           KM          Dont fill
    ----------------------------------------------------------------------------

    10.22  SM6AWA    59      59      JO27MM   144  SSB    781.0     781           
    10.23  SM6AXA    59      59      JO37MM   144  SSB    669.7     670           

      Points and statistics for the contest

      Total Points   22238 + (  20 * 500) =   32238
      Number of worked QSO    36
      Number of call-prefix   11
      Number of QTH-squares   20

      Worked Call-prefix
              4X DL ES G  LA OH OK OZ SM SP YU 

      Worked QTH Squares
              IO91 JN79 JO07 JO17 JO27 JO37 JO47 JO55 JO57 JO59 JO62 JO67 
              JO77 JO87 JO89 JO97 KM72 KO02 KO29 KP20 



      Operator signature ..........................

          (  made by zepran v 4.1 )
